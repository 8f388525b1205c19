#include "inference/inferenceanswer.h"

#include <algorithm>

namespace {
// The items of non-zero weight, heaviest first and ties in item order; their probabilities are
// left for Reduce.
std::vector<ItemProbability> Ranked(const std::vector<mpz_class>& weights) {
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
        ranked.push_back({item, {}});
    }
    return ranked;
}

// An item's weight and where its probability goes.
struct Share {
    mpz_class* weight = nullptr;
    mpq_class* probability = nullptr;
};

// Sets every probability to its weight over the denominator in lowest terms, taking the
// weights' digits over. With weights of many thousand bits the greatest common divisor is the
// costly step, and the parents' genotypes and pairs repeat the same weights many times over,
// so each distinct weight is reduced once.
void Reduce(std::vector<Share> shares, const mpz_class& denominator) {
    std::sort(shares.begin(), shares.end(),
              [](const Share& l, const Share& r) { return *l.weight < *r.weight; });
    for (auto run = shares.begin(); run != shares.end();) {
        const auto end = std::find_if(run + 1, shares.end(), [&run](const Share& share) {
            return *share.weight != *run->weight;
        });
        mpq_class& reduced = *run->probability;
        reduced.get_num().swap(*run->weight);
        reduced.get_den() = denominator;
        reduced.canonicalize();
        for (auto tie = run + 1; tie != end; ++tie) {
            *tie->probability = reduced;
            *tie->weight = mpz_class(); // frees its digits
        }
        run = end;
    }
}

void AddShares(std::vector<Share>& shares, std::vector<ItemProbability>& items,
               std::vector<mpz_class>& weights) {
    for (ItemProbability& item : items) {
        shares.push_back({&weights[item.item], &item.probability});
    }
}
} // namespace

CInferenceAnswer::CInferenceAnswer(const CGenotypeSpace& space, InferenceWeights weights)
    : m_possible(weights.total != 0) {
    if (!m_possible) {
        return;
    }
    std::array<std::array<std::vector<mpz_class>, kColourLocusCount>, 2> pairWeights;
    std::vector<Share> shares;
    for (std::size_t parent = 0; parent < m_genotypes.size(); ++parent) {
        std::vector<mpz_class>& genotypes = weights.genotypes[parent];
        m_genotypes[parent] = Ranked(genotypes);
        AddShares(shares, m_genotypes[parent], genotypes);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            std::vector<mpz_class>& pairs = pairWeights[parent][locus];
            pairs.resize(static_cast<std::size_t>(space.GetPairCount(locus)));
            for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
                pairs[space.GetPairOf(genotype, locus)] += genotypes[genotype];
            }
            for (int pair = 0; pair < space.GetPairCount(locus); ++pair) {
                if (pairs[pair] != 0) {
                    m_pairs[parent][locus].push_back({pair, {}});
                }
            }
            AddShares(shares, m_pairs[parent][locus], pairs);
        }
    }
    Reduce(std::move(shares), weights.total);
    m_next = Ranked(weights.next);
    shares.clear();
    AddShares(shares, m_next, weights.next);
    Reduce(std::move(shares), weights.total * kWeightDenominator);
}
