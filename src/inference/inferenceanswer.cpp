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

mpz_class OddPart(const mpz_class& value) {
    mpz_class odd;
    mpz_tdiv_q_2exp(odd.get_mpz_t(), value.get_mpz_t(), mpz_scan1(value.get_mpz_t(), 0));
    return odd;
}

// Sets every probability to its weight over the denominator in lowest terms, taking the
// weights' digits over. With weights of many thousand bits the greatest common divisors are the
// costly step. The parents' genotypes and pairs repeat the same weights many times over, so
// each distinct weight is reduced once. And a divisor of the full length for each weight would
// mostly find a power of two: the odd divisor that a weight shares with the denominator
// divides the one that the product of all weights' odd parts shares with it, which one pass of
// products modulo the denominator's odd part and one divisor find.
void Reduce(std::vector<Share> shares, const mpz_class& denominator) {
    std::sort(shares.begin(), shares.end(),
              [](const Share& l, const Share& r) { return *l.weight < *r.weight; });
    std::vector<std::vector<Share>::iterator> runs; // the first share of each weight
    for (auto share = shares.begin(); share != shares.end(); ++share) {
        if (runs.empty() || *share->weight != *runs.back()->weight) {
            runs.push_back(share);
        }
    }
    const mpz_class oddDenominator = OddPart(denominator);
    mpz_class product = 1;
    for (const auto run : runs) {
        product *= OddPart(*run->weight);
        product %= oddDenominator;
    }
    mpz_class shared;
    mpz_gcd(shared.get_mpz_t(), product.get_mpz_t(), oddDenominator.get_mpz_t());

    const mp_bitcnt_t twos = mpz_scan1(denominator.get_mpz_t(), 0);
    mpz_class divisor;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        mpz_class& weight = *runs[i]->weight;
        mpz_gcd(divisor.get_mpz_t(), OddPart(weight).get_mpz_t(), shared.get_mpz_t());
        mpz_mul_2exp(divisor.get_mpz_t(), divisor.get_mpz_t(),
                     std::min(twos, mpz_scan1(weight.get_mpz_t(), 0)));
        mpq_class& reduced = *runs[i]->probability;
        mpz_divexact(weight.get_mpz_t(), weight.get_mpz_t(), divisor.get_mpz_t());
        reduced.get_num().swap(weight);
        mpz_divexact(reduced.get_den_mpz_t(), denominator.get_mpz_t(), divisor.get_mpz_t());
        const auto end = i + 1 < runs.size() ? runs[i + 1] : shares.end();
        for (auto tie = runs[i] + 1; tie != end; ++tie) {
            *tie->probability = reduced;
            *tie->weight = mpz_class(); // frees its digits
        }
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
    // A pair's weight shares long factors with the total where a genotype's mostly shares a
    // power of two, so each kind is reduced on its own.
    std::vector<Share> genotypeShares;
    std::vector<Share> pairShares;
    for (std::size_t parent = 0; parent < m_genotypes.size(); ++parent) {
        std::vector<mpz_class>& genotypes = weights.genotypes[parent];
        m_genotypes[parent] = Ranked(genotypes);
        AddShares(genotypeShares, m_genotypes[parent], genotypes);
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
            AddShares(pairShares, m_pairs[parent][locus], pairs);
        }
    }
    Reduce(std::move(genotypeShares), weights.total);
    Reduce(std::move(pairShares), weights.total);
    m_next = Ranked(weights.next);
    std::vector<Share> nextShares;
    AddShares(nextShares, m_next, weights.next);
    Reduce(std::move(nextShares), weights.total * kWeightDenominator);
}
