#pragma once

#include <QString>

#include <array>

class CStringSource;

// String numbers of the pedigree paper, its dialog and its commands.
inline constexpr int IDS_PAPER_TITLE = 33600;        // "%1": the animal
inline constexpr int IDS_PAPER_SEX = 33601;          // "%1"
inline constexpr int IDS_PAPER_COLOUR = 33602;       // "%1"
inline constexpr int IDS_PAPER_UNKNOWN = 33603;      // an ancestor not recorded
inline constexpr int IDS_PAPER_NOT_RECORDED = 33604; // a colour not recorded
inline constexpr int IDS_PAPER_GENETICS = 33605;
inline constexpr int IDS_PAPER_LIKELY = 33606;     // "%1" genotype, "%2" chance
inline constexpr int IDS_PAPER_CARRIES = 33607;    // "%1" allele, "%2" chance
inline constexpr int IDS_PAPER_INBREEDING = 33608; // "%1" decimal, "%2" fraction
inline constexpr int IDS_PAPER_MADE = 33609;       // "%1" date
inline constexpr int IDS_PAPER_DATE_FORMAT = 33610;
inline constexpr int IDS_PAPER_GENERATION = 33611; // to 33615: the animal, its parents, ...
inline constexpr int IDS_PAPER_NOTHING_HIDDEN = 33616;
inline constexpr int IDS_PAPER_APPROXIMATE = 33617; // "%1": a chance worked out approximately

// The words of a pedigree paper from a resource set; the register's values come in the
// output language with the paper's data.
struct CPaperTexts {
    static CPaperTexts Load(const CStringSource& strings);

    QString title;
    QString sex;
    QString colour;
    QString unknown;
    QString notRecorded;
    QString genetics;
    QString likely;
    QString carries;
    QString inbreeding;
    QString made;
    QString dateFormat;
    std::array<QString, 5> generations;
    QString nothingHidden;
    QString approximate;
};
