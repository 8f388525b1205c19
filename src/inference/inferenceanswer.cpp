#include "inference/inferenceanswer.h"

#include <algorithm>

namespace {
// The items of non-zero weight, heaviest first and ties in item order, as fractions of total.
std::vector<ItemProbability> Ranked(const std::vector<mpz_class>& weights, const mpz_class& total) {
    std::vector<int> items;
    for (std::size_t item = 0; item < weights.size(); ++item) {
        if (weights[item] != 0) {
            items.push_back(static_cast<int>(item));
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [&weights](int l, int r) { return weights[l] > weights[r]; });
    std::vector<ItemProbability> ranked;
    ranked.reserve(items.size());
    for (const int item : items) {
        ranked.push_back({item, mpq_class(weights[item], total)});
        ranked.back().probability.canonicalize();
    }
    return ranked;
}
} // namespace

CInferenceAnswer::CInferenceAnswer(const CGenotypeSpace& space, const InferenceWeights& weights)
    : m_possible(weights.total != 0) {
    if (!m_possible) {
        return;
    }
    for (std::size_t parent = 0; parent < m_genotypes.size(); ++parent) {
        const std::vector<mpz_class>& genotypes = weights.genotypes[parent];
        m_genotypes[parent] = Ranked(genotypes, weights.total);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            std::vector<mpz_class> pairs(static_cast<std::size_t>(space.GetPairCount(locus)));
            for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
                pairs[space.GetPairOf(genotype, locus)] += genotypes[genotype];
            }
            for (int pair = 0; pair < space.GetPairCount(locus); ++pair) {
                if (pairs[pair] != 0) {
                    m_pairs[parent][locus].push_back({pair, mpq_class(pairs[pair], weights.total)});
                    m_pairs[parent][locus].back().probability.canonicalize();
                }
            }
        }
    }
    m_next = Ranked(weights.next, weights.total * kWeightDenominator);
}
