/*
 * Lays out pairings as sections of the listing: one pair with the colours of its next young, pairs
 * ranked by the chance of target colours, or pairs ranked by gene diversity. Each constructor
 * picks its texts by language, calls WriteStart before any other output, then writes a heading and
 * its figures or table, and closes with a line on assumptions. The figures arrive computed and are
 * just formatted here, and ranked pairs keep the caller's order. What is written appears in the
 * order of the calls.
 */
#include "breeding/planreport.h"

#include "breeding/healthreport.h"
#include "inference/fractiontext.h"
#include "inference/inferencesections.h"
#include "pedigree/colonyreport.h"
#include "report/listingtable.h"

#include <algorithm>
#include <array>

namespace {
// The language-dependent texts; each "%d" becomes a number, "%s" a text.
struct PlanReportTexts {
    std::string pairTitle;
    // The trailing blanks make the leads for sire and dam equally long within a language, 8
    // characters in German and 6 in English, so that the ids line up.
    std::string sire;
    std::string dam;
    std::string nextTitle;
    std::string inbreeding;
    std::string rankingTitle;
    // Takes two numbers, the candidates first and those shown second; WriteShown fills them in
    // that order, so a translation must keep it.
    std::string shown;
    std::string leftOut;
    std::string orWord;
    // One heading per cell of a ranking's row, in the same order as the cells; the fourth holds
    // the "%d" for the litter size.
    std::array<std::string, 6> columns;
    std::string approximate;
    std::string diversityTitle;
    std::string diversityNow;
    std::array<std::string, 4> diversityColumns;
};

// Indexed by Language, German first and English second, so the entries must stay in the order of
// its values.
const std::array<PlanReportTexts, 2> kTexts = {{
    {"Paarung:",
     "Vater:  ",
     "Mutter: ",
     "Nächstes Junges, Wahrscheinlichkeiten der %d Farbschläge:",
     "Inzuchtkoeffizient des Jungen (nach Wright): ",
     "Paare für %s, die wahrscheinlichsten zuerst:",
     "%d Paare, die ersten %d gezeigt",
     "%d Paare ausgelassen, ihre Jungen ingezüchteter als %s",
     " oder ",
     {"Vater", "Mutter", "ein Junges", "Wurf von %d", "Inzucht", "Vielfalt danach"},
     "Genähert: die Wahrscheinlichkeiten der Farben (nicht die Inzucht), da die genaue Rechnung "
     "für einige Loci zu viel Arbeit wäre.",
     "Paare nach der genetischen Vielfalt, die sie erhalten, die höchste zuerst:",
     "Genetische Vielfalt der lebenden Kolonie jetzt: ",
     {"Vater", "Mutter", "Vielfalt danach", "Inzucht"}},
    {"Pairing:",
     "Sire: ",
     "Dam:  ",
     "Next young, probabilities of the %d colour(s):",
     "Coefficient of inbreeding of the young (Wright's): ",
     "Pairs for %s, most probable first:",
     "%d pairs, the first %d shown",
     "%d pairs left out, their young more inbred than %s",
     " or ",
     {"Sire", "Dam", "One young", "Litter of %d", "Inbreeding", "Diversity after"},
     "Approximate: the chances of the colours (not the inbreeding), as the exact answer would be "
     "too much work for some loci.",
     "Pairs by the gene diversity they keep, highest first:",
     "Gene diversity of the living colony now: ",
     {"Sire", "Dam", "Diversity after", "Inbreeding"}},
}};

constexpr int kDecimals = 4;
const std::string kIndent(CInferenceSections::kIndent);

// Room for a figure's decimals, whatever its heading.
constexpr std::size_t kFigureWidth = 6;

// Joins the decimal and the exact form of a value, so 1/8 gives "0.1250 (1/8)".
std::string Exact(const mpq_class& value) {
    return CFractionText::Decimal(value, kDecimals) + " (" + CFractionText::Fraction(value) + ")";
}
} // namespace

void CPlanReport::WriteStart(Language language) {
    CColonyReport::WriteStart(m_listing, m_sections, language, m_register.fileName,
                              m_register.colony.GetAnimalCount());
}

// Closes the single pair and the ranking by colour; the ranking by diversity ends with a different
// text and does not call it.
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
        // A negative colour means that none is recorded; the line then ends after the id, as there
        // is no colour to look up.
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

CPlanReport::CPlanReport(CListing& listing, const Register& colony, Language language,
                         std::span<const int> colours, int litter,
                         std::span<const PlannedPair> ranked, std::size_t candidates,
                         const std::optional<LeftOut>& leftOut)
    : m_listing(listing), m_register(colony), m_sections(listing, colony.space) {
    const PlanReportTexts& texts = kTexts[language];
    WriteStart(language);
    // Joins the names with the language's word, so two targets read like "black or blue"; while
    // the string is empty, the name is the first and gets no word before it.
    std::string targets;
    for (const int colour : colours) {
        targets += (targets.empty() ? "" : texts.orWord) +
                   colony.colours.GetColour(colour).names[language];
    }
    m_sections.WriteHeading(CInferenceSections::WithText(texts.rankingTitle, targets), 2);
    WriteShown(language, ranked.size(), candidates, leftOut);
    std::vector<std::string> heads(texts.columns.begin(), texts.columns.end());
    heads[3] = CInferenceSections::WithNumber(heads[3], static_cast<std::size_t>(litter));
    CListingTable table(std::move(heads));
    // Columns count from 0, so these are one young, litter and inbreeding; each gets at least the
    // width of a figure, even if its heading were shortened.
    for (const std::size_t column : {2, 3, 4}) {
        table.SetLeast(column, kFigureWidth);
    }
    for (const PlannedPair& pair : ranked) {
        table.AddRow({colony.colony.GetId(pair.sire), colony.colony.GetId(pair.dam),
                      CFractionText::Decimal(pair.probability, kDecimals),
                      CFractionText::Decimal(pair.litter, kDecimals),
                      CFractionText::Decimal(pair.inbreeding, kDecimals),
                      CFractionText::Decimal(pair.diversity, kDecimals)});
    }
    table.Write(m_listing, kIndent);
    if (std::any_of(ranked.begin(), ranked.end(),
                    [](const PlannedPair& pair) { return pair.approximate; })) {
        m_listing.AddLine(" ");
        m_listing.AddLine(kIndent + texts.approximate);
    }
    WriteEnd(language);
}

// Puts the living colony's diversity above the table as the value to compare the pairs' figures
// with, and calls WriteShown without a LeftOut, so no line on omitted pairs appears.
CPlanReport::CPlanReport(CListing& listing, const Register& colony, Language language,
                         const mpq_class& diversity, std::span<const PlannedPair> ranked,
                         std::size_t candidates)
    : m_listing(listing), m_register(colony), m_sections(listing, colony.space) {
    const PlanReportTexts& texts = kTexts[language];
    WriteStart(language);
    m_sections.WriteHeading(texts.diversityTitle, 2);
    m_listing.AddLine(kIndent + texts.diversityNow + Exact(diversity));
    WriteShown(language, ranked.size(), candidates);
    CListingTable table({texts.diversityColumns.begin(), texts.diversityColumns.end()});
    table.SetLeast(2, kFigureWidth);
    for (const PlannedPair& pair : ranked) {
        table.AddRow({colony.colony.GetId(pair.sire), colony.colony.GetId(pair.dam),
                      CFractionText::Decimal(pair.diversity, kDecimals),
                      CFractionText::Decimal(pair.inbreeding, kDecimals)});
    }
    table.Write(m_listing, kIndent);
    // Stands in for WriteEnd: the same two blank lines, but the closing text is the health
    // report's.
    m_listing.AddBlankLines(2);
    m_listing.AddLine(kIndent + CHealthReport::AssumedText(language));
}

void CPlanReport::WriteShown(Language language, std::size_t shown, std::size_t candidates,
                             const std::optional<LeftOut>& leftOut) {
    // The inner call fills the first "%d" with the candidates, the outer one the remaining "%d"
    // with the number shown: 40 and 10 give "40 pairs, the first 10 shown".
    m_listing.AddLine(
        kIndent + CInferenceSections::WithNumber(
                      CInferenceSections::WithNumber(kTexts[language].shown, candidates), shown));
    // Just the presence of leftOut is tested, so one with 0 pairs still writes its line; the limit
    // is written as a fraction, so 1/8 stays exact.
    if (leftOut) {
        m_listing.AddLine(
            kIndent + CInferenceSections::WithText(
                          CInferenceSections::WithNumber(kTexts[language].leftOut, leftOut->pairs),
                          CFractionText::Fraction(leftOut->limit)));
    }
    m_listing.AddLine(" ");
}
