#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "inference/inferenceweights.h"
#include "inference/younglist.h"

#include <span>

// The same answer as CParentInference, the plain way: every pair of genotypes that the parents
// stand for is crossed by the calculator's own cross and weighed on its own. It is the measure
// of the fast way, in its tests and its benchmark. It uses the colour table's results.
class CPairwiseInference {
public:
    CPairwiseInference(const CGenotypeSpace& space, CColourTable& colours,
                       std::span<const int> parent1, std::span<const int> parent2,
                       std::span<const YoungColour> young);

    const InferenceWeights& GetWeights() const { return m_weights; }

private:
    InferenceWeights m_weights;
};
