#pragma once

#include "inference/inferenceweights.h"
#include "inference/offspringcolours.h"
#include "inference/younglist.h"

#include <span>
#include <utility>

// What two parents carry, from the colours of their young. Each parent stands for a set of
// fully specified genotypes, equally likely before the young are seen. The pairs are taken by
// class tuple and grouped by the weights of the colours seen, so that each group's product of
// powers is built once and only the pairs that can give every colour seen are visited. The
// young name each colour once, as CYoungList gives them.
class CParentInference {
public:
    CParentInference(const COffspringColours& offspring, std::span<const int> parent1,
                     std::span<const int> parent2, std::span<const YoungColour> young);

    const InferenceWeights& GetWeights() const& { return m_weights; }
    // The weights themselves, from an inference no longer needed: of many young they take tens
    // of megabytes.
    InferenceWeights GetWeights() && { return std::move(m_weights); }

private:
    InferenceWeights m_weights;
};
