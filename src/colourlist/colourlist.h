#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"
#include "report/listing.h"
#include "settings/stringsource.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// String numbers of the colour list's title, headings and empty-section text.
inline constexpr int IDS_COLOUR_LIST_TITLE = 61446;
inline constexpr int IDS_KNOWN_COLOURS = 61447;
inline constexpr int IDS_EXTENDED_COLOURS = 61448;
inline constexpr int IDS_HYPOTHETICAL_COLOURS = 61449;
inline constexpr int IDS_UNKNOWN_COLOURS = 61450;
inline constexpr int IDS_NO_ENTRIES = 61451;

// Writes the whole colour knowledge into the listing while it is built: every colour that
// some fully specified genotype has, grouped by category, then the genotypes no colour names.
// Title and headings come from the strings in force, the colour names in the output language.
class CColourList {
public:
    CColourList(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
                const CStringSource& strings);

private:
    void Enumerate(int locus);
    void EnumerateLastLocus();
    // True when the first candidate of the stage, which is the match, files something.
    bool Files(const MatchStage& stage) const;
    void FileColour(int colour);
    void WriteSection(int stringId, const std::vector<int>& list);
    void WriteSectionHeading(int stringId);
    void WriteUnknownSection();
    // Adds the indent, the genotype without spotting and, unless it is empty, two spaces and
    // name.
    void AddEntryLine(const Genotype& genotype, std::string_view name);

    CListing& m_listing;
    const CLocusTable& m_loci;
    const CColourTable& m_colours;
    const CStringSource& m_strings;

    // A pair of named alleles, the second never before the first, and the patterns it meets.
    struct NamedPair {
        AllelePair pair;
        MatchStage accepting;
    };
    std::array<std::vector<NamedPair>, kColourLocusCount> m_pairs;
    Genotype m_current{}; // the loci before the last; the last and spotting are never set
    // The patterns the current genotype can still meet with the loci before each fixed.
    std::array<MatchStage, kColourLocusCount + 1> m_stages{};
    // The patterns whose match still files something: those of the colours not seen yet and
    // of the undefined colour, which makes a genotype unknown. Any other match is passed by.
    MatchStage m_filing{};
    std::vector<int> m_known;
    std::vector<int> m_extended;
    std::vector<int> m_hypothetical;
    std::vector<Genotype> m_unknown;
    const std::string m_headingPrefix = "--- ";
    const std::string m_headingSuffix = ": ---";
    // Room for the longest entry line, which is written in place into the listing.
    std::size_t m_lineRoom = 0;
};
