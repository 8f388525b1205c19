/*
 * Crosses two parents and checks what CCrossCalculation leaves behind: the allele pairs counted
 * per locus, and the colours with their weights, combinations, summaries and order. Each parent
 * gives one of two alleles, so every locus has 4 equally likely pairs, and a combination's weight
 * is the product of its pair counts over the five colour loci, 4^5 = 1024 in total. Hand-worked
 * crosses come first, then random ones that must keep the same sums. The results live in the
 * shared model, so each cross replaces those of the one before.
 */
#include "modelfixture.h"

#include <random>

namespace {
class CrossTest : public ModelTest {
protected:
    // Parents are normalised first because parsing keeps the colour pairs in written order. The
    // constructor does the whole calculation and writes into the table and the distribution, so
    // the cross object itself can be dropped.
    void Cross(const std::string& parent1, const std::string& parent2) {
        ParentGenotypes input = {G(parent1), G(parent2)};
        for (Genotype& genotype : input) {
            for (int locus = 0; locus < kLocusCount; ++locus) {
                genotype[locus] = loci.NormalisePair(genotype[locus], locus);
            }
        }
        colours.ClearResults();
        const CCrossCalculation cross(input, loci, colours, model.thePairDistribution);
    }

    // Slots with a count of 0 are unused and skipped; the rest keep their order, which the tests
    // rely on.
    std::vector<PairCount> Entries(int locus) const {
        std::vector<PairCount> filled;
        for (const PairCount& entry : model.thePairDistribution[locus]) {
            if (entry.count > 0) {
                filled.push_back(entry);
            }
        }
        return filled;
    }

    // Each expected row is {count, first allele, second allele}, in the order stored. The size is
    // asserted first so that the loop cannot index past the expected rows.
    void ExpectEntries(int locus, std::vector<std::array<int, 3>> expected) const {
        const std::vector<PairCount> entries = Entries(locus);
        ASSERT_EQ(entries.size(), expected.size()) << "locus " << locus;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].count, expected[i][0]) << "locus " << locus << " entry " << i;
            EXPECT_EQ(entries[i].first, expected[i][1]) << "locus " << locus << " entry " << i;
            EXPECT_EQ(entries[i].second, expected[i][2]) << "locus " << locus << " entry " << i;
        }
    }

    int Weight(int colour) const { return colours.GetColour(colour).weight; }
};

TEST_F(CrossTest, StartUpPresetGivesTwoColours) {
    Cross("A- C- E- G- P-", "A- C- E- G- P-");
    // A- with A- gives AA once, A- twice and -- once.
    ExpectEntries(0, {{1, 0, 0}, {2, 0, 2}, {1, 2, 2}});
    ExpectEntries(1, {{1, 0, 0}, {2, 0, 3}, {1, 3, 3}});
    ExpectEntries(5, {{4, 1, 1}});
    // Three different pairs at each of five loci make 3^5 = 243 combinations. The weight 243 of
    // colour 5 below is another count: 3 of the 4 pairs at each locus hold the dominant allele,
    // and the other 1024 - 243 = 781 fall to colour 42.
    EXPECT_EQ(colours.GetCombinationCount(), 243);
    EXPECT_EQ(colours.GetOrder(), (std::vector<int>{42, 5}));
    EXPECT_EQ(Weight(42), 781);
    EXPECT_EQ(Weight(5), 243);
    EXPECT_EQ(colours.GetColour(5).summary, G("A- C- E- G- P-"));
}

TEST_F(CrossTest, HomozygousParentsGiveOneCombination) {
    Cross("AA CC EE GG PP", "aa CC EE GG PP");
    ExpectEntries(0, {{4, 0, 1}});
    EXPECT_EQ(colours.GetCombinationCount(), 1);
    EXPECT_EQ(colours.GetOrder(), (std::vector<int>{5}));
    EXPECT_EQ(Weight(5), 1024);
}

TEST_F(CrossTest, EqualWeightsRankByColourIndex) {
    // The A and G loci each split 2 to 2 and the others give one pair 4 times, so each of the four
    // combinations weighs 2 * 4 * 4 * 2 * 4 = 256.
    Cross("Aa CC EE Gg PP", "aa CC EE gg PP");
    EXPECT_EQ(colours.GetCombinationCount(), 4);
    EXPECT_EQ(colours.GetOrder(), (std::vector<int>{5, 6, 19, 20}));
    for (const int colour : colours.GetOrder()) {
        EXPECT_EQ(Weight(colour), 256);
        ASSERT_EQ(colours.GetColour(colour).combinations.size(), 1U);
        EXPECT_EQ(colours.GetColour(colour).combinations[0].weight, 256);
    }
}

TEST_F(CrossTest, SummariesKeepSharedAllelesAndOpenTheRest) {
    Cross("Aa Cc[h] EE GG Pp", "Aa Cc[h] EE GG Pp");
    EXPECT_EQ(colours.GetCombinationCount(), 27);
    const std::vector<int>& order = colours.GetOrder();
    ASSERT_EQ(order.size(), 8U);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{5, 4, 19}));
    // EE and GG contribute 4 * 4 = 16. Colour 5 needs A, C and P, 3 of 4 each: 27 * 16 = 432.
    // Colour 4 takes any A pair, c[h]c[h] and P: 4 * 1 * 3 * 16 = 192. Black takes aa, C and P: 1
    // * 3 * 3 * 16 = 144.
    EXPECT_EQ(Weight(5), 432);
    EXPECT_EQ(Weight(4), 192);
    EXPECT_EQ(Weight(19), 144);
    // The combinations of colour 4 include both AA and aa, so no A allele is shared and the locus
    // opens fully. PP and Pp share one P, which gives P-.
    EXPECT_EQ(colours.GetColour(4).summary, G("-- c[h]c[h] EE GG P-"));
    // combinations come in nested locus order, A slowest
    const auto& black = colours.GetColour(19).combinations;
    ASSERT_EQ(black.size(), 4U);
    EXPECT_EQ(black[0].genotype, G("aa CC EE GG PP"));
    EXPECT_EQ(black[1].genotype, G("aa CC EE GG Pp"));
    EXPECT_EQ(black[2].genotype, G("aa Cc[h] EE GG PP"));
    EXPECT_EQ(black[0].weight, 16);
    // One aa, two Cc[h], four EE, four GG and two Pp: 1 * 2 * 4 * 4 * 2 = 64.
    EXPECT_EQ(black[3].weight, 64);
}

TEST_F(CrossTest, CountsPairsPerLocus) {
    Cross("AA C- E- G- P- Spsp[+]", "A- c[h]- E- G- P-");
    ExpectEntries(0, {{2, 0, 0}, {2, 0, 2}});
    ExpectEntries(5, {{2, 0, 1}, {2, 1, 1}});
    Cross("AA Cc[b] EE GG PP Spsp[+]", "AA c[h]- EE GG PP Spsp[+]");
    // The normal form puts the open allele after C, as {0, 3}, but before c[b], as {3, 1}.
    ExpectEntries(1, {{1, 0, 2}, {1, 0, 3}, {1, 1, 2}, {1, 3, 1}});
    // The Sp Sp quarter stays in the counts.
    ExpectEntries(5, {{1, 0, 0}, {2, 0, 1}, {1, 1, 1}});
    // spotting takes no part in the combinations
    for (const int colour : colours.GetOrder()) {
        for (const GeneCombination& combination : colours.GetColour(colour).combinations) {
            EXPECT_EQ(combination.genotype[kSpottingLocus], (AllelePair{1, 1}));
        }
    }
    Cross("AA Cc[b] EE GG PP", "AA c[h]- EE GG PP");
    // Taken as a copy, since the next cross rewrites the order.
    const std::vector<int> unspottedOrder = colours.GetOrder();
    Cross("AA Cc[b] EE GG PP Spsp[+]", "AA c[h]- EE GG PP Spsp[+]");
    EXPECT_EQ(colours.GetOrder(), unspottedOrder);
}

TEST_F(CrossTest, SecondCrossStartsFromZero) {
    Cross("A- C- E- G- P-", "A- C- E- G- P-");
    Cross("AA CC EE GG PP", "AA CC EE GG PP");
    EXPECT_EQ(colours.GetCombinationCount(), 1);
    EXPECT_EQ(Weight(42), 0);
    EXPECT_TRUE(colours.GetColour(42).combinations.empty());
    // Added to the first cross, the weight would be 243 + 1024 = 1267.
    EXPECT_EQ(Weight(5), 1024);
    EXPECT_EQ(colours.GetColour(5).combinations.size(), 1U);
}

// Random parents with open alleles: the invariants of every cross.
TEST_F(CrossTest, EveryCrossKeepsItsInvariants) {
    // The fixed seed draws the same parents on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        ParentGenotypes input{};
        for (Genotype& genotype : input) {
            for (int locus = 0; locus < kLocusCount; ++locus) {
                // The upper bound is inclusive, so the open allele is drawn as often as any named
                // one.
                std::uniform_int_distribution<int> allele(0, loci.GetLocus(locus).openAllele);
                genotype[locus] = loci.NormalisePair({allele(random), allele(random)}, locus);
            }
        }
        colours.ClearResults();
        const CCrossCalculation cross(input, loci, colours, model.thePairDistribution);
        SCOPED_TRACE(Text(input[0]) + " x " + Text(input[1]));

        int expectedCombinations = 1;
        for (int locus = 0; locus < kLocusCount; ++locus) {
            const std::vector<PairCount> entries = Entries(locus);
            int sum = 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                sum += entries[i].count;
                // Normalising a stored pair again must change nothing, so the same pair cannot
                // appear in two written orders.
                EXPECT_EQ(loci.NormalisePair({entries[i].first, entries[i].second}, locus),
                          (AllelePair{entries[i].first, entries[i].second}));
                if (i > 0) {
                    // Strictly ascending pairs also rule out a pair being listed twice.
                    EXPECT_LT(std::pair(entries[i - 1].first, entries[i - 1].second),
                              std::pair(entries[i].first, entries[i].second));
                }
            }
            EXPECT_EQ(sum, 4);
            // Spotting has its own counts but does not multiply the combinations.
            if (locus < kColourLocusCount) {
                expectedCombinations *= static_cast<int>(entries.size());
            }
        }

        int total = 0;
        int combinations = 0;
        const std::vector<int>& order = colours.GetOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const ColourDef& colour = colours.GetColour(order[i]);
            int sum = 0;
            for (const GeneCombination& combination : colour.combinations) {
                sum += combination.weight;
                // Ties the cross to the matching: each combination, matched on its own, must give
                // the colour it is listed under.
                EXPECT_EQ(colours.MatchColour(combination.genotype), order[i]);
            }
            EXPECT_EQ(sum, colour.weight);
            total += colour.weight;
            combinations += static_cast<int>(colour.combinations.size());
            if (i > 0) {
                const int previous = colours.GetColour(order[i - 1]).weight;
                // Heavier colours come first and equal weights go by the lower index. As both
                // comparisons are strict, no colour can be listed twice.
                EXPECT_TRUE(previous > colour.weight ||
                            (previous == colour.weight && order[i - 1] < order[i]));
            }
        }
        EXPECT_EQ(total, 1024);
        EXPECT_EQ(combinations, colours.GetCombinationCount());
        EXPECT_EQ(combinations, expectedCombinations);
        for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
            // A colour is in the order exactly when it has weight, so none is lost from the list
            // and none is listed empty.
            const bool listed = std::find(order.begin(), order.end(), colour) != order.end();
            EXPECT_EQ(colours.GetColour(colour).weight > 0, listed);
        }
    }
}
} // namespace
