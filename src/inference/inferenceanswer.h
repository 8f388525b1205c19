#pragma once

#include "inference/genotypespace.h"
#include "inference/inferenceweights.h"

#include <gmpxx.h>

#include <array>
#include <vector>

// One item of the answer (a pair index, a genotype or a colour) and its probability: exact,
// or approximate, the binary fraction of a floating-point figure, which is never to be shown as
// a fraction.
struct ItemProbability {
    int item = 0;
    mpq_class probability;
    bool approximate = false;
};

// The answer as probabilities, each reduced to lowest terms, listing only the items whose
// probability is above 0.
class CInferenceAnswer {
public:
    // Takes the weights over: of many young they are tens of megabytes, as is the answer.
    CInferenceAnswer(const CGenotypeSpace& space, InferenceWeights weights);

    // False when no pair of genotypes that the parents stand for can give the young.
    bool IsPossible() const { return m_possible; }
    // The parent's pairs at the locus, in allele order.
    const std::vector<ItemProbability>& GetPairs(int parent, int locus) const {
        return m_pairs[parent][locus];
    }
    // The parent's genotypes, most probable first, ties in genotype order.
    const std::vector<ItemProbability>& GetGenotypes(int parent) const {
        return m_genotypes[parent];
    }
    // The colours of the next young, most probable first, ties by colour index.
    const std::vector<ItemProbability>& GetNext() const { return m_next; }

private:
    bool m_possible = false;
    std::array<std::array<std::vector<ItemProbability>, kColourLocusCount>, 2> m_pairs;
    std::array<std::vector<ItemProbability>, 2> m_genotypes;
    std::vector<ItemProbability> m_next;
};
