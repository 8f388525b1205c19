#include "inference/inferencereport.h"

#include "inference/fractiontext.h"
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
    std::string_view moreGenotypes;
    std::string_view nextTitle;
    std::string_view assumed;
};

namespace {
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

constexpr int kDecimals = 4;
constexpr std::size_t kProbabilityWidth = 7; // "0.5000 "
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kColumnGap = "  ";
// The rule above and below a heading, as long as the cross report's.
constexpr std::size_t kRuleLength = 76;

std::string WithNumber(std::string_view text, std::size_t number) {
    std::string result(text);
    if (const std::size_t at = result.find("%d"); at != std::string::npos) {
        result.replace(at, 2, std::to_string(number));
    }
    return result;
}

void TrimRight(std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
}
} // namespace

CInferenceReport::CInferenceReport(CListing& listing, const CGenotypeSpace& space,
                                   const CColourTable& colours, Language language,
                                   const std::array<InferenceParent, 2>& parents,
                                   std::span<const YoungColour> young,
                                   const CInferenceAnswer& answer)
    : m_listing(listing), m_space(space), m_colours(colours), m_language(language),
      m_texts(kTexts[language]), m_rule(kRuleLength, '/') {
    m_listing.Clear();
    CReport::WriteHeader(m_listing, m_language);
    WriteParents(parents);
    WriteYoung(young);
    for (int parent = 0; parent < 2; ++parent) {
        WritePairs(parent, answer);
        WriteGenotypes(parent, answer);
    }
    WriteNext(answer);
    m_listing.AddBlankLines(2);
    m_listing.AddLine(std::string(kIndent) + std::string(m_texts.assumed));
}

void CInferenceReport::WriteHeading(const std::string& title, int blankLines) {
    m_listing.AddBlankLines(blankLines);
    m_listing.AddLine(m_rule);
    m_listing.AddLine("/// " + title);
    m_listing.AddLine(m_rule);
    m_listing.AddLine(" ");
}

void CInferenceReport::WriteParents(const std::array<InferenceParent, 2>& parents) {
    WriteHeading(std::string(m_texts.parentsTitle), 0);
    for (std::size_t parent = 0; parent < parents.size(); ++parent) {
        m_listing.AddLine(std::string(kIndent) + WithNumber(m_texts.parent, parent + 1) + "  " +
                          parents[parent].text + "  " +
                          WithNumber(m_texts.genotypeCount,
                                     static_cast<std::size_t>(parents[parent].genotypeCount)));
    }
}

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
        count.insert(0, count.size() < 6 ? 6 - count.size() : 0, ' ');
        m_listing.AddLine(std::string(kIndent) + count + "  " +
                          m_colours.GetColour(seen.colour).names[m_language]);
    }
}

void CInferenceReport::WritePairs(int parent, const CInferenceAnswer& answer) {
    WriteHeading(WithNumber(m_texts.pairsTitle, static_cast<std::size_t>(parent + 1)), 2);
    const CLocusTable& loci = m_space.GetLoci();
    std::string head(kIndent);
    std::size_t rows = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const LocusDef& def = loci.GetLocus(locus);
        const std::size_t width = kProbabilityWidth + static_cast<std::size_t>(def.pairWidth);
        const std::size_t before = (width - 1) / 2;
        head += std::string(before, '_') + def.name + std::string(width - 1 - before, '_');
        head += kColumnGap;
        rows = std::max(rows, answer.GetPairs(parent, locus).size());
    }
    TrimRight(head);
    m_listing.AddLine(std::move(head));
    for (std::size_t row = 0; row < rows; ++row) {
        std::string line(kIndent);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const std::size_t width =
                kProbabilityWidth + static_cast<std::size_t>(loci.GetLocus(locus).pairWidth);
            const std::vector<ItemProbability>& pairs = answer.GetPairs(parent, locus);
            std::string cell;
            if (row < pairs.size()) {
                cell = CFractionText::Decimal(pairs[row].probability, kDecimals) + " " +
                       loci.PairText(m_space.GetPair(locus, pairs[row].item), locus);
            }
            cell.resize(width, ' ');
            line += cell;
            line += kColumnGap;
        }
        TrimRight(line);
        m_listing.AddLine(std::move(line));
    }
}

std::string CInferenceReport::ColourRule() const {
    std::string rule;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (locus > 0) {
            rule += ' ';
        }
        rule +=
            std::string(static_cast<std::size_t>(m_space.GetLoci().GetLocus(locus).pairWidth), '_');
    }
    return rule;
}

void CInferenceReport::WriteGenotypes(int parent, const CInferenceAnswer& answer) {
    WriteHeading(WithNumber(m_texts.genotypesTitle, static_cast<std::size_t>(parent + 1)), 2);
    m_listing.AddLine(std::string(kIndent) + std::string(kProbabilityWidth + 1, ' ') +
                      ColourRule());
    const std::vector<ItemProbability>& genotypes = answer.GetGenotypes(parent);
    const std::size_t shown = std::min(genotypes.size(), kGenotypesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        std::string line(kIndent);
        line += CFractionText::Decimal(genotypes[i].probability, kDecimals);
        line += kColumnGap;
        m_space.GetLoci().AppendGenotype(line, m_space.GetGenotype(genotypes[i].item), false);
        TrimRight(line);
        m_listing.AddLine(std::move(line));
    }
    if (genotypes.size() > shown) {
        m_listing.AddLine(std::string(kIndent) +
                          WithNumber(m_texts.moreGenotypes, genotypes.size() - shown));
    }
}

void CInferenceReport::WriteNext(const CInferenceAnswer& answer) {
    const std::vector<ItemProbability>& next = answer.GetNext();
    WriteHeading(WithNumber(m_texts.nextTitle, next.size()), 2);
    for (const ItemProbability& colour : next) {
        m_listing.AddLine(
            std::string(kIndent) + CFractionText::Decimal(colour.probability, kDecimals) +
            std::string(kColumnGap) + m_colours.GetColour(colour.item).names[m_language]);
    }
}
