#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"

#include <array>

// One possible offspring pair at one locus; count 0 marks an empty entry.
struct PairCount {
    int count = 0; // out of 4
    int first = 0;
    int second = 0;
};

// Per locus, the filled entries first, sorted by (first, second).
using PairDistribution = std::array<std::array<PairCount, 4>, kLocusCount>;

using ParentGenotypes = std::array<Genotype, 2>;

// Enumerates a cross exactly: the per-locus counts out of 4 and every gene combination with
// its weight out of 1024, filed under its colour. The caller clears the colour results first.
class CCrossCalculation {
public:
    CCrossCalculation(const ParentGenotypes& parents, const CLocusTable& loci,
                      CColourTable& colours, PairDistribution& distribution);
};
