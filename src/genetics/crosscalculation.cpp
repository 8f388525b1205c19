/*
 * Works out a cross in two steps: the offspring pairs at each locus, counted out of 4 and put in
 * order, then the combinations of the five colour loci. The first step fills the caller's
 * distribution; the second walks it recursively, multiplying counts into a weight while the colour
 * table narrows the match. Each finished combination goes to the colour table, which is sorted
 * once at the end.
 */
#include "genetics/crosscalculation.h"

#include <utility>

namespace {
// Pairs are normalised before they are compared, so for parents (0,1) and (0,1) the pairings give
// (0,0) once, (0,1) twice and (1,1) once. A new pair takes the first empty entry, which keeps the
// filled ones together at the front.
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

// Bubble sort that stops at the first count of 0, so empty entries stay behind. It is needed
// because parents (0,1) and (0,2) yield (0,2) before (0,1).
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

// What the loci fixed so far give every combination that starts with them.
struct Prefix {
    int weight = 1;
    MatchStage stage;
    SharedAlleles shared = 0;
};

// Every combination of the colour loci from Locus on, A varying slowest, each locus narrowing
// what its prefix gives.
template <int Locus>
void Enumerate(const PairDistribution& distribution, CColourTable& colours,
               GeneCombination& combination, const Prefix& prefix) {
    for (const PairCount& entry : distribution[Locus]) {
        if (entry.count == 0) {
            break;
        }
        const AllelePair pair{entry.first, entry.second};
        const Prefix next{prefix.weight * entry.count, colours.NextStage(prefix.stage, Locus, pair),
                          prefix.shared | CColourTable::SharedOf(Locus, pair)};
        // The last locus hands its pair over separately instead of storing it in the combination,
        // and the compile-time branch ends the template recursion.
        if constexpr (Locus == kColourLocusCount - 1) {
            colours.AddCombination(combination, pair, next.weight, next.stage, next.shared);
        } else {
            combination.genotype[Locus] = pair;
            Enumerate<Locus + 1>(distribution, colours, combination, next);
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
    const AllelePair unspotted{1, 1};
    // Spotting is fixed here and adds no factor, so the weights sum to 4 to the fifth, 1024.
    combination.genotype[kSpottingLocus] = unspotted;
    Enumerate<0>(
        distribution, colours, combination,
        {1, CColourTable::FirstStage(), CColourTable::SharedOf(kSpottingLocus, unspotted)});
    colours.SortByWeight();
}
