/*
 * Works out which colours the offspring of two genotypes can have and with what weight. The
 * constructor sorts the parent pairs of each locus into classes, numbers the class tuples by
 * strides, and then tables the colours. GetCross maps two genotypes to a tuple number, which
 * GetColours and AddWeights take. AddWeights combines the stored parts of the first locus group
 * with the stored rows of the second, so both must keep the row numbering that TableColours gives
 * them.
 */
#include "inference/offspringcolours.h"

#include <algorithm>
#include <cassert>

namespace {
// Loci A, C and E go to the first group, G and P to the second; the tuples and genotypes are
// numbered with the second group fastest, so one group's part is a quotient, the other's a
// remainder.
constexpr int kFirstSecondGroupLocus = 3;
} // namespace

// Running from the last locus to the first gives each locus the product of the class counts behind
// it as its stride: if P had 7 classes and G 4, P would get stride 1, G 7 and E 28. The strides
// must be complete before TableColours, which splits tuples by them.
COffspringColours::COffspringColours(const CGenotypeSpace& space, const CColourTable& colours)
    : m_space(space), m_colourCount(colours.GetColourCount()) {
    // A colour is a bit of the 64-bit ColourSet, so a larger number could not be shifted into it.
    assert(m_colourCount <= kMaxColours);
    for (int locus = kColourLocusCount - 1; locus >= 0; --locus) {
        BuildClasses(locus);
        m_crossStrides[locus] = m_crossCount;
        m_crossCount *= GetClassCount(locus);
    }
    TableColours(colours);
}

void COffspringColours::BuildClasses(int locus) {
    const CLocusTable& loci = m_space.GetLoci();
    const int pairs = m_space.GetPairCount(locus);
    for (int pair1 = 0; pair1 < pairs; ++pair1) {
        for (int pair2 = 0; pair2 < pairs; ++pair2) {
            const AllelePair p1 = m_space.GetPair(locus, pair1);
            const AllelePair p2 = m_space.GetPair(locus, pair2);
            // The four combinations of one allele from each parent are counted by offspring pair,
            // so the counts add up to 4: Aa x Aa gives AA 1, Aa 2 and aa 1.
            std::array<int, CGenotypeSpace::kMaxPairs> counts{};
            for (const int allele1 : {p1.first, p1.second}) {
                for (const int allele2 : {p2.first, p2.second}) {
                    ++counts[m_space.GetPairIndex(locus,
                                                  loci.NormalisePair({allele1, allele2}, locus))];
                }
            }
            std::vector<PairClass>& classes = m_classes[locus];
            std::size_t cls = 0;
            // Classes are numbered in the order in which their counts first turn up; the search
            // ends at the size when these counts are new.
            while (cls < classes.size() && classes[cls].counts != counts) {
                ++cls;
            }
            if (cls == classes.size()) {
                classes.push_back({counts, {}});
            }
            classes[cls].parents.push_back({pair1, pair2});
            m_classOf[locus][pair1 * CGenotypeSpace::kMaxPairs + pair2] = static_cast<int>(cls);
        }
    }
}

// Adds up class times stride over the loci, a number of mixed base whose digits GetClass takes out
// again.
int COffspringColours::GetCross(int genotype1, int genotype2) const {
    int cross = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int pair1 = m_space.GetPairOf(genotype1, locus);
        const int pair2 = m_space.GetPairOf(genotype2, locus);
        cross +=
            m_classOf[locus][pair1 * CGenotypeSpace::kMaxPairs + pair2] * m_crossStrides[locus];
    }
    return cross;
}

// A colour depends on all five loci jointly, so the weights do not factorise; but a sum over
// the offspring of products of per-locus counts can be taken one locus group at a time: the
// colours over the second group's offspring once for every offspring part of the first group,
// then each tuple adds those rows over its first group's offspring parts.
void COffspringColours::TableColours(const CColourTable& colours) {
    const int split = kFirstSecondGroupLocus;
    // The stride of the last locus of the first group is the number of genotypes of the second
    // group, as that group runs fastest.
    const int secondGroupGenotypes = m_space.GetStride(split - 1);
    const int firstGroupGenotypes = m_space.GetGenotypeCount() / secondGroupGenotypes;
    m_secondGroupClasses = m_crossStrides[split - 1];
    const int firstGroupClasses = m_crossCount / m_secondGroupClasses;
    const auto rowCount = static_cast<std::size_t>(m_secondGroupClasses);

    std::vector<int> colourOf(static_cast<std::size_t>(m_space.GetGenotypeCount()));
    for (int genotype = 0; genotype < m_space.GetGenotypeCount(); ++genotype) {
        colourOf[genotype] = colours.MatchColour(m_space.GetGenotype(genotype));
    }

    m_firstParts = Parts(0, split, firstGroupClasses);
    const std::vector<std::vector<Part>> secondParts =
        Parts(split, kColourLocusCount, m_secondGroupClasses);
    std::vector<ColourSet> partialColours;
    m_partial.clear();
    // Row r lies between starts r and r + 1, so the leading 0 and one entry pushed after each row
    // are both needed.
    m_partialStarts.assign(1, 0);
    for (int first = 0; first < firstGroupGenotypes; ++first) {
        for (int second = 0; second < m_secondGroupClasses; ++second) {
            const std::size_t rowStart = m_partial.size();
            ColourSet set = 0;
            for (const Part& part : secondParts[second]) {
                const int colour = colourOf[first * secondGroupGenotypes + part.offspring];
                // The search begins at this row's start, since the same colour in an earlier row
                // belongs to another offspring part.
                const auto at = std::find_if(
                    m_partial.begin() + static_cast<std::ptrdiff_t>(rowStart), m_partial.end(),
                    [colour](const ColourWeight& entry) { return entry.colour == colour; });
                if (at == m_partial.end()) {
                    m_partial.push_back({static_cast<std::uint16_t>(colour),
                                         static_cast<std::uint16_t>(part.count)});
                    set |= ColourSet{1} << colour;
                } else {
                    at->weight = static_cast<std::uint16_t>(at->weight + part.count);
                }
            }
            // Pushed once per row, in the order of m_partialStarts, so that both share the index
            // first * m_secondGroupClasses + second.
            partialColours.push_back(set);
            m_partialStarts.push_back(m_partial.size());
        }
    }

    // Parts have counts above zero, so a colour occurs in a tuple exactly when one of its rows
    // holds it; joining the sets is enough and needs no weights.
    m_colours.assign(static_cast<std::size_t>(m_crossCount), 0);
    for (int first = 0; first < firstGroupClasses; ++first) {
        ColourSet* row = m_colours.data() + static_cast<std::size_t>(first) * rowCount;
        for (const Part& part : m_firstParts[first]) {
            const ColourSet* from =
                partialColours.data() + static_cast<std::size_t>(part.offspring) * rowCount;
            for (std::size_t second = 0; second < rowCount; ++second) {
                row[second] |= from[second];
            }
        }
    }
}

void COffspringColours::AddWeights(int cross, std::vector<ColourWeight>& weights) const {
    const int first = cross / m_secondGroupClasses;
    const int second = cross % m_secondGroupClasses;
    // Entries that the caller already had in weights are left alone: colours are merged only from
    // here on.
    const std::size_t begin = weights.size();
    for (const Part& part : m_firstParts[first]) {
        const std::size_t row =
            static_cast<std::size_t>(part.offspring) * m_secondGroupClasses + second;
        for (std::size_t at = m_partialStarts[row]; at < m_partialStarts[row + 1]; ++at) {
            const ColourWeight entry = m_partial[at];
            // The counts of the first group's parts add up to 64 and a row's weights to 16, so a
            // tuple's weights add up to 1024 and fit 16 bits. A part of count 8 with an entry of
            // weight 4 adds 32.
            const auto weight = static_cast<std::uint16_t>(part.count * entry.weight);
            const auto known =
                std::find_if(weights.begin() + static_cast<std::ptrdiff_t>(begin), weights.end(),
                             [&entry](const ColourWeight& w) { return w.colour == entry.colour; });
            if (known == weights.end()) {
                weights.push_back({entry.colour, weight});
            } else {
                known->weight = static_cast<std::uint16_t>(known->weight + weight);
            }
        }
    }
}

std::vector<std::vector<COffspringColours::Part>> COffspringColours::Parts(int from, int to,
                                                                           int classes) const {
    std::vector<std::vector<Part>> result(static_cast<std::size_t>(classes));
    for (int group = 0; group < classes; ++group) {
        // One empty offspring with count 1, which each locus in turn multiplies out. Two loci that
        // are both Aa x Aa end as 9 parts, with counts from 1 to 4 that add up to 16.
        std::vector<Part> current{{0, 1}};
        for (int locus = from; locus < to; ++locus) {
            // Dividing by the stride of the group's last locus turns strides over all loci into
            // strides within the group; the genotype stride below is treated likewise.
            const int cls =
                group / (m_crossStrides[locus] / m_crossStrides[to - 1]) % GetClassCount(locus);
            const int stride = m_space.GetStride(locus) / m_space.GetStride(to - 1);
            const auto& counts = m_classes[locus][cls].counts;
            std::vector<Part> next;
            for (const Part& part : current) {
                for (int pair = 0; pair < m_space.GetPairCount(locus); ++pair) {
                    if (counts[pair] > 0) {
                        next.push_back({part.offspring + pair * stride, part.count * counts[pair]});
                    }
                }
            }
            current = std::move(next);
        }
        result[group] = std::move(current);
    }
    return result;
}
