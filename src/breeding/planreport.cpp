#include "breeding/planreport.h"

#include "inference/fractiontext.h"
#include "inference/inferencesections.h"
#include "pedigree/colonyreport.h"

#include <algorithm>
#include <array>

namespace {
// The language-dependent texts; each "%d" becomes a number, "%s" a text.
struct PlanReportTexts {
    std::string pairTitle;
    std::string sire;
    std::string dam;
    std::string nextTitle;
    std::string inbreeding;
    std::string rankingTitle;
    std::string shown;
    std::array<std::string, 5> columns;
    std::string approximate;
};

const std::array<PlanReportTexts, 2> kTexts = {{
    {"Paarung:",
     "Vater:  ",
     "Mutter: ",
     "Nächstes Junges, Wahrscheinlichkeiten der %d Farbschläge:",
     "Inzuchtkoeffizient des Jungen (nach Wright): ",
     "Paare für %s, die wahrscheinlichsten zuerst:",
     "%d Paare, die ersten %d gezeigt",
     {"Vater", "Mutter", "ein Junges", "Wurf von %d", "Inzucht"},
     "Genähert: die Wahrscheinlichkeiten der Farben (nicht die Inzucht), da die genaue Rechnung "
     "für einige Loci zu viel Arbeit wäre."},
    {"Pairing:",
     "Sire: ",
     "Dam:  ",
     "Next young, probabilities of the %d colour(s):",
     "Coefficient of inbreeding of the young (Wright's): ",
     "Pairs for %s, most probable first:",
     "%d pairs, the first %d shown",
     {"Sire", "Dam", "One young", "Litter of %d", "Inbreeding"},
     "Approximate: the chances of the colours (not the inbreeding), as the exact answer would be "
     "too much work for some loci."},
}};

constexpr int kDecimals = 4;
const std::string kIndent(CInferenceSections::kIndent);

// Columns a text takes: UTF-8 continuation bytes take none.
std::size_t Characters(const std::string& text) {
    std::size_t characters = 0;
    for (const char byte : text) {
        characters += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return characters;
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t characters = Characters(text);
    text.append(width > characters ? width - characters : 0, ' ');
    return text;
}

std::string Exact(const mpq_class& value) {
    return CFractionText::Decimal(value, kDecimals) + " (" + CFractionText::Fraction(value) + ")";
}
} // namespace

void CPlanReport::WriteStart(Language language) {
    CColonyReport::WriteStart(m_listing, m_sections, language, m_register.fileName,
                              m_register.colony.GetAnimalCount());
}

void CPlanReport::WriteEnd(Language language) {
    m_listing.AddBlankLines(2);
    m_listing.AddLine(kIndent + CColonyReport::AssumedText(language));
}

CPlanReport::CPlanReport(CListing& listing, const Register& colony, Language language, int sire,
                         int dam, const std::vector<ItemProbability>& next,
                         const mpq_class& inbreeding)
    : m_listing(listing), m_register(colony), m_sections(listing, colony.space) {
    const PlanReportTexts& texts = kTexts[language];
    WriteStart(language);
    m_listing.AddLine(kIndent + texts.pairTitle);
    for (const auto& [lead, animal] : {std::pair{texts.sire, sire}, std::pair{texts.dam, dam}}) {
        const int colour = colony.colony.GetAnimal(animal).colour;
        m_listing.AddLine(kIndent + lead + colony.colony.GetId(animal) +
                          (colour >= 0
                               ? "  (" + colony.colours.GetColour(colour).names[language] + ")"
                               : std::string()));
    }
    m_sections.WriteHeading(CInferenceSections::WithNumber(texts.nextTitle, next.size()), 2);
    m_sections.WriteColours(next, colony.colours, language);
    if (std::any_of(next.begin(), next.end(),
                    [](const ItemProbability& item) { return item.approximate; })) {
        m_listing.AddLine(" ");
        m_listing.AddLine(kIndent + texts.approximate);
    }
    m_listing.AddLine(" ");
    m_listing.AddLine(kIndent + texts.inbreeding + Exact(inbreeding));
    WriteEnd(language);
}

CPlanReport::CPlanReport(CListing& listing, const Register& colony, Language language, int colour,
                         int litter, std::span<const PlannedPair> ranked, std::size_t candidates)
    : m_listing(listing), m_register(colony), m_sections(listing, colony.space) {
    const PlanReportTexts& texts = kTexts[language];
    WriteStart(language);
    m_sections.WriteHeading(
        CInferenceSections::WithText(texts.rankingTitle,
                                     colony.colours.GetColour(colour).names[language]),
        2);
    m_listing.AddLine(kIndent +
                      CInferenceSections::WithNumber(
                          CInferenceSections::WithNumber(texts.shown, candidates), ranked.size()));
    m_listing.AddLine(" ");
    std::array<std::string, 5> heads = texts.columns;
    heads[3] = CInferenceSections::WithNumber(heads[3], static_cast<std::size_t>(litter));
    std::array<std::size_t, 5> widths{};
    for (std::size_t column = 0; column < heads.size(); ++column) {
        widths[column] = Characters(heads[column]);
    }
    widths[2] = std::max<std::size_t>(widths[2], 6);
    widths[3] = std::max<std::size_t>(widths[3], 6);
    for (const PlannedPair& pair : ranked) {
        widths[0] = std::max(widths[0], Characters(colony.colony.GetId(pair.sire)));
        widths[1] = std::max(widths[1], Characters(colony.colony.GetId(pair.dam)));
    }
    const auto row = [&](const std::array<std::string, 5>& cells) {
        std::string line = kIndent;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            line += column + 1 < cells.size() ? Padded(cells[column], widths[column] + 2)
                                              : cells[column];
        }
        m_listing.AddLine(line);
    };
    row(heads);
    for (const PlannedPair& pair : ranked) {
        row({colony.colony.GetId(pair.sire), colony.colony.GetId(pair.dam),
             CFractionText::Decimal(pair.probability, kDecimals),
             CFractionText::Decimal(pair.litter, kDecimals),
             CFractionText::Decimal(pair.inbreeding, kDecimals)});
    }
    if (std::any_of(ranked.begin(), ranked.end(),
                    [](const PlannedPair& pair) { return pair.approximate; })) {
        m_listing.AddLine(" ");
        m_listing.AddLine(kIndent + texts.approximate);
    }
    WriteEnd(language);
}
