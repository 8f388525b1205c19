#include "genetics/crosscalculation.h"

#include <utility>

namespace {
void CountPairs(const AllelePair g1, const AllelePair g2, int locus, const CLocusTable& loci,
                std::array<PairCount, 4>& entries) {
    entries = {};
    const std::array<AllelePair, 4> pairings = {
        AllelePair{g1.first, g2.first}, AllelePair{g1.first, g2.second},
        AllelePair{g1.second, g2.first}, AllelePair{g1.second, g2.second}};
    for (const AllelePair raw : pairings) {
        const AllelePair pair = loci.NormalisePair(raw, locus);
        for (PairCount& entry : entries) {
            if (entry.count == 0) {
                entry = {1, pair.first, pair.second};
                break;
            }
            if (entry.first == pair.first && entry.second == pair.second) {
                ++entry.count;
                break;
            }
        }
    }
}

void SortEntries(std::array<PairCount, 4>& entries) {
    const auto greater = [](const PairCount& l, const PairCount& r) {
        return std::pair(l.first, l.second) > std::pair(r.first, r.second);
    };
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < entries.size() && entries[i + 1].count > 0; ++i) {
            if (greater(entries[i], entries[i + 1])) {
                std::swap(entries[i], entries[i + 1]);
                swapped = true;
            }
        }
    }
}

// Every combination of the colour loci from this locus on, A varying slowest, matched in
// stages as the loci are fixed.
void Enumerate(const PairDistribution& distribution, CColourTable& colours,
               GeneCombination& combination, int locus, int weight, const MatchStage& stage) {
    for (const PairCount& entry : distribution[locus]) {
        if (entry.count == 0) {
            break;
        }
        const AllelePair pair{entry.first, entry.second};
        combination.genotype[locus] = pair;
        const int product = weight * entry.count;
        const MatchStage next = colours.NextStage(stage, locus, pair);
        if (locus == kColourLocusCount - 1) {
            combination.weight = product;
            colours.AddCombination(combination, next);
        } else {
            Enumerate(distribution, colours, combination, locus + 1, product, next);
        }
    }
}
} // namespace

CCrossCalculation::CCrossCalculation(const ParentGenotypes& parents, const CLocusTable& loci,
                                     CColourTable& colours, PairDistribution& distribution) {
    for (int locus = 0; locus < kLocusCount; ++locus) {
        CountPairs(parents[0][locus], parents[1][locus], locus, loci, distribution[locus]);
        SortEntries(distribution[locus]);
    }

    GeneCombination combination;
    combination.genotype[kSpottingLocus] = {1, 1};
    Enumerate(distribution, colours, combination, 0, 1, colours.FirstStage());
    colours.SortByWeight();
}
