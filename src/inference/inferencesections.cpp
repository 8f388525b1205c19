/*
 * Lays out inferred probabilities as lines of text and appends them to a listing: a table of pairs
 * per locus, a ranked list of genotypes and a list of colours. Each writing method adds its lines
 * at once, so the order of the calls is the order on the page, and a caller wanting a title writes
 * the heading first. Probabilities appear as rounded decimals, not as fractions. The listing and
 * the genotype space are held by reference and must outlive the object.
 */
#include "inference/inferencesections.h"

#include "inference/fractiontext.h"

#include <algorithm>

namespace {
// Tied to kProbabilityWidth: a digit, the point, four decimals and a blank make 7, so changing one
// means changing the other.
constexpr int kDecimals = 4;
constexpr std::size_t kProbabilityWidth = 7; // "0.5000 "
constexpr std::string_view kColumnGap = "  ";
// The rule above and below a heading, as long as the cross report's.
constexpr std::size_t kRuleLength = 76;

// A line of blanks only becomes empty: find_last_not_of returns npos, and npos + 1 wraps to 0.
void TrimRight(std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
}
} // namespace

CInferenceSections::CInferenceSections(CListing& listing, const CGenotypeSpace& space)
    : m_listing(listing), m_space(space), m_rule(kRuleLength, '/') {
}

// Replaces the first "%d" only; a text without one comes back unchanged.
std::string CInferenceSections::WithNumber(std::string_view text, std::size_t number) {
    std::string result(text);
    if (const std::size_t at = result.find("%d"); at != std::string::npos) {
        result.replace(at, 2, std::to_string(number));
    }
    return result;
}

std::string CInferenceSections::WithText(std::string_view text, std::string_view value) {
    std::string result(text);
    if (const std::size_t at = result.find("%s"); at != std::string::npos) {
        result.replace(at, 2, value);
    }
    return result;
}

void CInferenceSections::WriteHeading(const std::string& title, int blankLines) {
    m_listing.AddBlankLines(blankLines);
    m_listing.AddLine(m_rule);
    m_listing.AddLine("/// " + title);
    m_listing.AddLine(m_rule);
    m_listing.AddLine(" ");
}

// Calls pairsAt afresh for the heading and for every row, so it must return the same list each
// time, by a reference that stays valid after the call.
void CInferenceSections::WritePairs(
    const std::function<const std::vector<ItemProbability>&(int)>& pairsAt) {
    const CLocusTable& loci = m_space.GetLoci();
    std::string head(kIndent);
    std::size_t rows = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const LocusDef& def = loci.GetLocus(locus);
        const std::size_t width = kProbabilityWidth + static_cast<std::size_t>(def.pairWidth);
        // The locus letter takes one place and underscores the rest, the odd one going right: a
        // pair width of 5 gives width 12, with 5 before and 6 after.
        const std::size_t before = (width - 1) / 2;
        head += std::string(before, '_') + def.name + std::string(width - 1 - before, '_');
        head += kColumnGap;
        rows = std::max(rows, pairsAt(locus).size());
    }
    TrimRight(head);
    m_listing.AddLine(std::move(head));
    for (std::size_t row = 0; row < rows; ++row) {
        std::string line(kIndent);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const std::size_t width =
                kProbabilityWidth + static_cast<std::size_t>(loci.GetLocus(locus).pairWidth);
            const std::vector<ItemProbability>& pairs = pairsAt(locus);
            std::string cell;
            // A locus with fewer pairs than the longest list gets a blank cell, which keeps the
            // later columns in place.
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

std::string CInferenceSections::ColourRule() const {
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

void CInferenceSections::WriteGenotypes(const std::vector<ItemProbability>& genotypes,
                                        std::string_view moreText) {
    // Indents the rule past the six characters of the decimal and the two of the gap, 7 + 1 = 8.
    m_listing.AddLine(std::string(kIndent) + std::string(kProbabilityWidth + 1, ' ') +
                      ColourRule());
    // Keeps the front of the list, so the genotypes must come most probable first.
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
        m_listing.AddLine(std::string(kIndent) + WithNumber(moreText, genotypes.size() - shown));
    }
}

void CInferenceSections::WriteColours(const std::vector<ItemProbability>& colours,
                                      const CColourTable& table, Language language) {
    for (const ItemProbability& colour : colours) {
        m_listing.AddLine(std::string(kIndent) +
                          CFractionText::Decimal(colour.probability, kDecimals) +
                          std::string(kColumnGap) + table.GetColour(colour.item).names[language]);
    }
}
