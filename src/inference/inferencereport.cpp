/*
 * Lays out an inference result as a listing in one of two languages. The constructor clears the
 * listing and then runs the section writers, each of which appends, so the order of the calls is
 * the order on the page. Fixed texts come from a table chosen once by language, while headings and
 * the probability tables are passed on to CInferenceSections, which writes to the same listing.
 */
#include "inference/inferencereport.h"

#include "inference/inferencesections.h"
#include "report/report.h"

#include <algorithm>

// The language-dependent texts; "%d" becomes a number.
struct InferenceReportTexts {
    std::string_view parentsTitle;
    std::string_view parent;
    std::string_view genotypeCount;
    std::string_view youngTitle;
    std::string_view noYoung;
    std::string_view pairsTitle;
    std::string_view genotypesTitle;
    // The number is how many genotypes were left out of the list, not how many there are.
    std::string_view moreGenotypes;
    std::string_view nextTitle;
    std::string_view assumed;
};

namespace {
// Indexed by the language value, so German must stay first and English second. The texts are
// positional: a new field needs its text at the same place in both entries.
constexpr std::array<InferenceReportTexts, 2> kTexts = {{
    {"Eltern:", "Elternteil %d:", "(%d Genotyp(en))", "Gesehene Junge: %d", "keine",
     "Elternteil %d, Wahrscheinlichkeiten auf den Loci:",
     "Elternteil %d, die wahrscheinlichsten Genotypen:", "... und %d weitere Genotyp(en)",
     "Nächstes Junges, Wahrscheinlichkeiten der %d Farbschläge:",
     "Angenommen vor den Jungen: jeder Genotyp, für den ein Elternteil steht, ist gleich "
     "wahrscheinlich, unabhängig vom anderen Elternteil."},
    {"Parents:", "Parent %d:", "(%d genotype(s))", "Young seen: %d", "none",
     "Parent %d, probabilities at the different loci:", "Parent %d, the most probable genotypes:",
     "... and %d more genotype(s)", "Next young, probabilities of the %d colour(s):",
     "Assumed before the young were seen: every genotype that a parent stands for is equally "
     "likely, independently of the other parent."},
}};

constexpr std::string_view kIndent = CInferenceSections::kIndent;

std::string WithNumber(std::string_view text, std::size_t number) {
    return CInferenceSections::WithNumber(text, number);
}
} // namespace

// Keeps references to the listing, space and colours, which must outlive the object; parents,
// young and answer are only read during construction.
CInferenceReport::CInferenceReport(CListing& listing, const CGenotypeSpace& space,
                                   const CColourTable& colours, Language language,
                                   const std::array<InferenceParent, 2>& parents,
                                   std::span<const YoungColour> young,
                                   const CInferenceAnswer& answer)
    : m_listing(listing), m_space(space), m_colours(colours), m_language(language),
      m_texts(kTexts[language]), m_sections(listing, space) {
    m_listing.Clear();
    CReport::WriteHeader(m_listing, m_language);
    WriteParents(parents);
    WriteYoung(young);
    // Both tables of one parent are written before the other parent's; the index counts from 0 and
    // the headings from 1.
    for (int parent = 0; parent < 2; ++parent) {
        WritePairs(parent, answer);
        WriteGenotypes(parent, answer);
    }
    WriteNext(answer);
    m_listing.AddBlankLines(2);
    m_listing.AddLine(std::string(kIndent) + std::string(m_texts.assumed));
}

void CInferenceReport::WriteHeading(const std::string& title, int blankLines) {
    m_sections.WriteHeading(title, blankLines);
}

// One line per parent, such as "Parent 1:  text  (3 genotype(s))" after the indent.
void CInferenceReport::WriteParents(const std::array<InferenceParent, 2>& parents) {
    WriteHeading(std::string(m_texts.parentsTitle), 0);
    for (std::size_t parent = 0; parent < parents.size(); ++parent) {
        m_listing.AddLine(std::string(kIndent) + WithNumber(m_texts.parent, parent + 1) + "  " +
                          parents[parent].text + "  " +
                          WithNumber(m_texts.genotypeCount,
                                     static_cast<std::size_t>(parents[parent].genotypeCount)));
    }
}

// The counts are summed first because the heading carries the total: counts 3 and 2 give "Young
// seen: 5". An empty span gives 0 and the line for none.
void CInferenceReport::WriteYoung(std::span<const YoungColour> young) {
    std::size_t total = 0;
    for (const YoungColour& seen : young) {
        total += static_cast<std::size_t>(seen.count);
    }
    WriteHeading(WithNumber(m_texts.youngTitle, total), 2);
    if (young.empty()) {
        m_listing.AddLine(std::string(kIndent) + std::string(m_texts.noYoung));
    }
    for (const YoungColour& seen : young) {
        std::string count = std::to_string(seen.count);
        // Right-aligns the count in six columns, so "12" gets four blanks. The size check keeps
        // the unsigned subtraction from wrapping for longer counts, which go in unpadded.
        count.insert(0, count.size() < 6 ? 6 - count.size() : 0, ' ');
        m_listing.AddLine(std::string(kIndent) + count + "  " +
                          m_colours.GetColour(seen.colour).names[m_language]);
    }
}

void CInferenceReport::WritePairs(int parent, const CInferenceAnswer& answer) {
    WriteHeading(WithNumber(m_texts.pairsTitle, static_cast<std::size_t>(parent + 1)), 2);
    // The return type is spelled out because a deduced one would make the lambda return a copy,
    // and the reference handed on by the std::function would then dangle.
    m_sections.WritePairs([&](int locus) -> const std::vector<ItemProbability>& {
        return answer.GetPairs(parent, locus);
    });
}

void CInferenceReport::WriteGenotypes(int parent, const CInferenceAnswer& answer) {
    WriteHeading(WithNumber(m_texts.genotypesTitle, static_cast<std::size_t>(parent + 1)), 2);
    m_sections.WriteGenotypes(answer.GetGenotypes(parent), m_texts.moreGenotypes);
}

void CInferenceReport::WriteNext(const CInferenceAnswer& answer) {
    const std::vector<ItemProbability>& next = answer.GetNext();
    // Counts only colours with a probability above 0; for an impossible answer the list is empty
    // and the heading says 0.
    WriteHeading(WithNumber(m_texts.nextTitle, next.size()), 2);
    m_sections.WriteColours(next, m_colours, m_language);
}
