#pragma once

#include <gmpxx.h>

#include <array>
#include <vector>

// A colour's weight in a cross is out of 1024 equally likely outcomes.
inline constexpr int kWeightDenominator = 1024;

// The answer before reducing. Every pair of fully specified genotypes (G1, G2) that the parents
// stand for weighs the product over the young of the weight, out of 1024, of the young's colour
// in the cross of G1 with G2: the posterior up to one common factor, in exact integers.
struct InferenceWeights {
    mpz_class total;                                 // over all pairs
    std::array<std::vector<mpz_class>, 2> genotypes; // per parent and genotype, over its pairs
    std::vector<mpz_class> next; // per colour, over all pairs, times its weight in their cross

    friend bool operator==(const InferenceWeights&, const InferenceWeights&) = default;
};
