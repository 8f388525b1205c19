/*
 * Checks what the young tell about their parents and about the next young, in exact fractions.
 * Infer turns two parents and the young into integer weights, and CInferenceAnswer divides those
 * by the total and sorts them. The tests probe this with crosses that can be worked by hand, with
 * sums that must be 1 and with weights filled in directly, and the last one compares the weights
 * with those of CPairwiseInference. GMP numbers are exact, so the comparisons need no tolerance.
 */
#include "inferencefixture.h"

#include "inference/pairwiseinference.h"

namespace {
// The loci are numbered in the order A C E G P, from 0.
constexpr int kLocusA = 0;
constexpr int kLocusC = 1;
constexpr int kLocusP = 4;
const mpq_class kHalf(1, 2);

// GMP's equality expects both sides in lowest terms: without canonicalize 36/72 would not equal
// 1/2.
mpq_class Fraction(unsigned long numerator, unsigned long denominator) {
    mpq_class fraction(numerator, denominator);
    fraction.canonicalize();
    return fraction;
}

TEST_F(InferenceTest, YoungThatNoPairCanGiveMakeTheAnswerImpossible) {
    // Black is aa in both parents, so neither can pass on the A that Golden Agouti needs. The
    // answer must then be marked impossible and have empty lists.
    const CInferenceAnswer answer(space, Infer("Black", "Black", {{Colour("Golden Agouti"), 1}}));
    EXPECT_FALSE(answer.IsPossible());
    EXPECT_TRUE(answer.GetGenotypes(0).empty());
    EXPECT_TRUE(answer.GetNext().empty());
}

TEST_F(InferenceTest, ColourNameStandsForAllItsGenotypesAndAYoungSettlesACarrier) {
    EXPECT_EQ(Parent("Golden Agouti").size(), 72u);
    const CInferenceAnswer before(space, Infer("Golden Agouti", "Black", {}));
    ASSERT_TRUE(before.IsPossible());
    // Golden Agouti leaves A- open: 36 of its 72 genotypes have AA and 36 have Aa, hence one half
    // each.
    ASSERT_EQ(before.GetPairs(0, kLocusA).size(), 2u);
    EXPECT_EQ(PairProbability(before, 0, kLocusA, "AA"), kHalf);
    EXPECT_EQ(PairProbability(before, 0, kLocusA, "Aa"), kHalf);

    // Only an Aa parent passes a to a Black (aa) young.
    const CInferenceAnswer after(space, Infer("Golden Agouti", "Black", {{Colour("Black"), 1}}));
    // A pair without any weight left is dropped from the list, so AA is missing here and not shown
    // with probability 0.
    ASSERT_EQ(after.GetPairs(0, kLocusA).size(), 1u);
    EXPECT_EQ(PairProbability(after, 0, kLocusA, "Aa"), 1);
    EXPECT_EQ(PairProbability(after, 1, kLocusA, "aa"), 1);
}

TEST_F(InferenceTest, PinkEyedYoungOfDarkEyedParentsMakesBothCarriers) {
    // Pink Eyed White is c?c? pp; each parent's C- and P- must hide a recessive allele.
    const int white = Colour("Pink Eyed White (PEW)");
    // The rest of the test relies on this premise. Allele 1 of P is p, so {1, 1} is pp. The
    // brackets round the AllelePair keep the macro from taking its comma as the start of another
    // argument.
    for (const int genotype : space.OfColour(white, colours)) {
        ASSERT_EQ(space.GetGenotype(genotype)[kLocusP], (AllelePair{1, 1}));
    }
    const CInferenceAnswer answer(space, Infer("Golden Agouti", "Black", {{white, 1}}));
    ASSERT_TRUE(answer.IsPossible());
    for (int parent = 0; parent < 2; ++parent) {
        // PP drops out because such a parent would give each young a P, and CC drops out in the
        // same way. Of the four mixes of Cc[b] and Cc[h] in the two parents, none is favoured.
        ASSERT_EQ(answer.GetPairs(parent, kLocusP).size(), 1u) << parent;
        EXPECT_EQ(PairProbability(answer, parent, kLocusP, "Pp"), 1) << parent;
        // Either recessive allele gives the young one with the same chance, 1/2.
        EXPECT_EQ(PairProbability(answer, parent, kLocusC, "Cc[b]"), kHalf) << parent;
        EXPECT_EQ(PairProbability(answer, parent, kLocusC, "Cc[h]"), kHalf) << parent;
    }
    EXPECT_EQ(PairProbability(answer, 0, kLocusA, "AA"), kHalf); // A plays no part
}

TEST_F(InferenceTest, WithoutYoungTheAnswerIsTheUniformPriorAndEverythingAddsUpToOne) {
    // The cases go from no limits at all, through whole colours, to a pattern that mixes fixed and
    // open alleles. "unknown colour" is itself an entry of the colour table, not a name that fails
    // to be found.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-- -- -- -- --", "-- -- -- -- --"},
        {"Golden Agouti", "unknown colour"},
        {"A- c[b]- ee Gg --", "Pink Eyed White (PEW)"},
    };
    for (const auto& [parent1, parent2] : cases) {
        SCOPED_TRACE(parent1 + " x " + parent2);
        // These are the genotypes each parent may have. Without young they all weigh the same, so
        // a set of 72 must give 1/72 to each.
        const std::array<std::vector<int>, 2> sets = {Parent(parent1), Parent(parent2)};
        const CInferenceAnswer answer(space, Infer(parent1, parent2, {}));
        mpq_class next;
        for (const ItemProbability& colour : answer.GetNext()) {
            next += colour.probability;
        }
        EXPECT_EQ(next, 1);
        for (int parent = 0; parent < 2; ++parent) {
            const auto size = static_cast<unsigned long>(sets[parent].size());
            ASSERT_EQ(answer.GetGenotypes(parent).size(), size);
            for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
                EXPECT_EQ(genotype.probability, Fraction(1, size));
            }
            // Ties keep the genotype order.
            for (std::size_t i = 0; i < sets[parent].size(); ++i) {
                // With equal probabilities the sorting has nothing to go by, so the list must
                // match the set place by place.
                EXPECT_EQ(answer.GetGenotypes(parent)[i].item, sets[parent][i]);
            }
            for (int locus = 0; locus < kColourLocusCount; ++locus) {
                mpq_class sum;
                for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                    // The expected probability of a pair is the share of the parent's genotypes
                    // that carry it, counted here without the inference.
                    unsigned long carrying = 0;
                    for (const int genotype : sets[parent]) {
                        carrying += space.GetPairOf(genotype, locus) == pair.item ? 1 : 0;
                    }
                    EXPECT_EQ(pair.probability, Fraction(carrying, size));
                    sum += pair.probability;
                }
                EXPECT_EQ(sum, 1) << "locus " << locus;
            }
        }
    }
}

TEST_F(InferenceTest, ProbabilitiesAfterYoungAddUpToOneAndComeInOrder) {
    const CInferenceAnswer answer(
        space,
        Infer("-- C- -- -- P-", "A- -- e- -- --",
              {{Colour("Golden Agouti"), 3}, {Colour("Burmese"), 1}, {Colour("Nutmeg"), 2}}));
    ASSERT_TRUE(answer.IsPossible());
    for (int parent = 0; parent < 2; ++parent) {
        mpq_class genotypes;
        const std::vector<ItemProbability>& ranked = answer.GetGenotypes(parent);
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            genotypes += ranked[i].probability;
            if (i > 0) {
                // A larger probability comes first and equal ones come by rising genotype number.
                // As the order is strict, this also shows that no genotype is listed twice.
                EXPECT_TRUE(ranked[i - 1].probability > ranked[i].probability ||
                            (ranked[i - 1].probability == ranked[i].probability &&
                             ranked[i - 1].item < ranked[i].item));
            }
        }
        EXPECT_EQ(genotypes, 1);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            mpq_class pairs;
            // Pairs are ordered by number and not by probability, unlike the genotypes. Starting
            // at -1 lets pair 0 come first.
            int last = -1;
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                EXPECT_GT(pair.item, last); // allele order
                last = pair.item;
                pairs += pair.probability;
            }
            EXPECT_EQ(pairs, 1);
        }
    }
    mpq_class next;
    for (const ItemProbability& colour : answer.GetNext()) {
        next += colour.probability;
    }
    EXPECT_EQ(next, 1);
}

// Equal weights share one reduction: each probability must still be its own item's weight over
// the total, with ties and distinct values side by side, across both parents and the pairs.
TEST_F(InferenceTest, EveryProbabilityIsItsWeightOverTheTotalInLowestTerms) {
    // The weights are kept apart from the answer so that each probability can be worked out again
    // from them.
    const InferenceWeights weights = Infer("-- -- -- -- --", "-- C- -- g- --",
                                           {{Colour("Golden Agouti"), 30}, {Colour("Black"), 7}});
    const CInferenceAnswer answer(space, weights);
    ASSERT_TRUE(answer.IsPossible());
    const auto over = [](const mpz_class& weight, const mpz_class& denominator) {
        mpq_class fraction(weight, denominator);
        fraction.canonicalize();
        return fraction;
    };
    for (int parent = 0; parent < 2; ++parent) {
        const std::vector<mpz_class>& genotypes = weights.genotypes[parent];
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            EXPECT_EQ(genotype.probability, over(genotypes[genotype.item], weights.total));
        }
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                // The weight of a pair is the sum over the genotypes that carry it. Genotypes
                // ruled out by the pattern or the young add 0. An mpz_class starts at 0.
                mpz_class carrying;
                for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
                    if (space.GetPairOf(genotype, locus) == pair.item) {
                        carrying += genotypes[genotype];
                    }
                }
                EXPECT_EQ(pair.probability, over(carrying, weights.total));
            }
        }
    }
    // The weights of the next young are on a scale finer by kWeightDenominator, so the total must
    // be multiplied by it, or the probabilities would be too large by that factor.
    for (const ItemProbability& colour : answer.GetNext()) {
        EXPECT_EQ(colour.probability,
                  over(weights.next[colour.item], weights.total * kWeightDenominator));
    }
}

// Weights made to share odd factors and powers of two with the total in every mix, beside
// weights prime to it and ties: each must come out in lowest terms.
TEST_F(InferenceTest, WeightsSharingOddFactorsWithTheTotalAreReducedFully) {
    // The weights are put in by hand and need not add up to the total. Some of the fractions are
    // even above 1, since only the division and its reduction are tested here.
    InferenceWeights weights;
    mpz_ui_pow_ui(weights.total.get_mpz_t(), 3, 40);
    // The total becomes 3^40 * 5 * 7 * 11 * 2^300, so a weight can share odd primes, twos, both or
    // nothing with it.
    weights.total *= mpz_class(5 * 7 * 11) << 300;
    // For example, 45 is divided out whole, 7 * 13 leaves 13, and 2^500 leaves 2^200. The weight
    // with 2^299 shares one two fewer than the total has, total / 11 * 13 comes down to 13/11, and
    // total - 1 shares no factor. The two sixes are the tie.
    const std::vector<mpz_class> chosen = {0,
                                           1,
                                           6,
                                           6,
                                           45,
                                           7 * 13,
                                           mpz_class(1) << 500,
                                           (mpz_class(9) << 299) * 1000003,
                                           weights.total,
                                           weights.total - 1,
                                           weights.total / 11 * 13,
                                           1000003};
    for (std::vector<mpz_class>& genotypes : weights.genotypes) {
        genotypes.assign(static_cast<std::size_t>(space.GetGenotypeCount()), 0);
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            // Steps of 37 spread the weights over the genotypes; dividing a genotype's number by
            // 37 gives back its place in chosen. The last lands on 11 * 37 = 407, so the space
            // must have more genotypes than that.
            genotypes[i * 37] = chosen[i];
        }
    }
    weights.next = chosen;
    const CInferenceAnswer answer(space, weights);
    const auto over = [](const mpz_class& weight, const mpz_class& denominator) {
        mpq_class fraction(weight, denominator);
        fraction.canonicalize();
        return fraction;
    };
    for (int parent = 0; parent < 2; ++parent) {
        // One fewer than chosen, because the weight 0 is not listed.
        ASSERT_EQ(answer.GetGenotypes(parent).size(), chosen.size() - 1);
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            EXPECT_EQ(genotype.probability, over(chosen[genotype.item / 37], weights.total))
                << genotype.item;
        }
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                mpz_class carrying;
                // Only the genotypes filled above can add to a pair, so stepping through chosen is
                // enough.
                for (std::size_t i = 0; i < chosen.size(); ++i) {
                    if (space.GetPairOf(static_cast<int>(i * 37), locus) == pair.item) {
                        carrying += chosen[i];
                    }
                }
                EXPECT_EQ(pair.probability, over(carrying, weights.total));
            }
        }
    }
    for (const ItemProbability& colour : answer.GetNext()) {
        EXPECT_EQ(colour.probability,
                  over(chosen[colour.item], weights.total * kWeightDenominator));
    }
}

// Crossing every pair with the calculator's cross and weighing it on its own gives the same
// integers, with few young and with so many that the weights outgrow every machine word.
TEST_F(InferenceTest, FastWayEqualsCrossingEveryPair) {
    struct Case {
        std::string parent1;
        std::string parent2;
        std::vector<std::pair<std::string, int>> young;
    };
    // The same parents come first without young and then with five, so both the plain prior and
    // the weighing are compared. The 65 young of the third case make the weights large.
    const std::vector<Case> cases = {
        {"-- -- -- Gg P-", "-- C- -- -- Pp", {}},
        {"-- -- -- Gg P-",
         "-- C- -- -- Pp",
         {{"Golden Agouti", 2}, {"Black", 1}, {"Grey Agouti", 1}, {"Dark Tailed White (DTW)", 1}}},
        {"A- -- e- -- Pp", "Golden Agouti", {{"Golden Agouti", 40}, {"Argente Golden", 25}}},
        {"Black", "-- c[h]- -- G- --", {{"Black", 3}, {"Siamese", 2}, {"unknown colour", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent1 + " x " + c.parent2);
        std::vector<YoungColour> young;
        for (const auto& [name, count] : c.young) {
            young.push_back({Colour(name), count});
        }
        const InferenceWeights fast = Infer(c.parent1, c.parent2, young);
        // The slow way is given the space and the colours but not the offspring table that Infer
        // uses, so a wrong entry in that table would show as a difference.
        const CPairwiseInference slow(space, colours, Parent(c.parent1), Parent(c.parent2), young);
        // Without this, two ways that both found nothing possible would count as agreeing.
        EXPECT_NE(fast.total, 0);
        EXPECT_TRUE(fast == slow.GetWeights());
    }
}
} // namespace
