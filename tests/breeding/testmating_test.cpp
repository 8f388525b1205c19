/*
 * Checks the planning of test matings: how many young without a recessive colour it takes to
 * believe an animal free of the allele, and how likely it still carries it. The fixture builds a
 * colony inference from a small pedigree, hands it to CTestMating and gets a test for each open
 * allele, its mates ranked. Expected values are worked out another way: by powers and Bayes' rule,
 * by adding the litter to the register, by the exact method or by the pair planner. Chances are
 * rationals compared exactly, but for the approximate method, which is held to 1e-9.
 */
#include "../pedigree/colonyfixture.h"

#include "breeding/pairplanner.h"
#include "breeding/testmating.h"

#include <gmpxx.h>

namespace {
constexpr int kLocusA = 0;
constexpr int kLocusP = 4;
constexpr int kAlleleRecessive = 1;

// Multiplies exactly, so results can be compared for equality: (3/4)^2 is 9/16. An exponent of 0
// gives 1.
mpq_class Power(const mpq_class& base, int exponent) {
    mpq_class result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

// Bayes' rule written out: carries and no young of n showing, over no young showing.
mpq_class Posterior(const mpq_class& carrier, const mpq_class& missed) {
    // With carrier 1/2 and missed 1/32 this is (1/64) / (1/64 + 1/2) = 1/33. The divisor is 0 when
    // carrier is 1 and missed is 0, so callers must not ask for that.
    return carrier * missed / (carrier * missed + (1 - carrier));
}

class TestMatingTest : public ColonyTest {
protected:
    // The tests of the animal with the mates, confidence P.
    std::vector<AlleleTest> Tested(const Pedigree& pedigree, int animal, std::vector<int> mates,
                                   const mpq_class& confidence) const {
        // The colony lives just for this call, while the returned tests are read after it, their
        // curves included.
        const CColonyInference colony(space, colours, pedigree);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
        return CTestMating(colony, colours, animal).Test(mates, confidence);
    }
    // Finds a mate by its number, since Test returns the mates by rank and not in the order asked
    // for. The reference points into test, which must outlive it.
    static const MateTest& Of(const AlleleTest& test, int mate) {
        for (const MateTest& tested : test.mates) {
            if (tested.mate == mate) {
                return tested;
            }
        }
        // The failure is recorded without leaving the function, which still has to return
        // something: the first mate, so the list must not be empty.
        ADD_FAILURE() << "no mate " << mate;
        return test.mates.front();
    }

    // A Golden Agouti male that may carry p, all else known, with the mates of the textbook.
    const std::string known = "AA CC EE GG ";
    // An animal's place in the list is its number, by which sires, dams and mates are named; -1 is
    // no recorded parent. New animals go at the end, or the numbers used in the tests shift. The
    // string known has to stay declared above, as members are initialised in that order.
    const Pedigree textbook = {
        Animal("Golden Agouti", -1, -1, known + "P-"),  // 0: tested
        Animal("Argente Golden", -1, -1, known + "pp"), // 1: homozygous
        Animal("Golden Agouti", -1, -1, known + "P-"),  // 2: proven by young 4
        Animal("Argente Golden", -1, -1, known + "pp"), // 3
        Animal("Argente Golden", 3, 2),                 // 4
        Animal("Golden Agouti", -1, -1, known + "PP"),  // 5: no carrier
        Animal("Golden Agouti", 0, 5),                  // 6: his daughter out of 5
    };
};

TEST_F(TestMatingTest, TheTextbookMatesNeedTheTextbookNumbersOfYoung) {
    const mpq_class half(1, 2);
    const mpq_class threeQuarters(3, 4);
    struct Case {
        int mate;
        mpq_class confidence;
        int young;            // 0: never
        mpq_class missed;     // per young, when the tested animal carries p
        mpq_class shownAtAll; // at most, however many young
    };
    // The expected number is the smallest at which detection reaches the confidence. With a
    // homozygous mate half of a carrier's young show: after four, 1 - 1/16 = 0.9375 is short of
    // 0.95; after five, 1 - 1/32 = 0.96875 is enough.
    const std::vector<Case> cases = {
        {1, mpq_class(95, 100), 5, half, 1},
        {1, mpq_class(99, 100), 7, half, 1},
        {2, mpq_class(95, 100), 11, threeQuarters, 1},
        {2, mpq_class(99, 100), 17, threeQuarters, 1},
        {CTestMating::kBoughtMate, mpq_class(95, 100), 5, half, 1},
        // The daughter carries p with chance 1/2 if he does: never more than 1/2.
        {6, mpq_class(95, 100), 0, threeQuarters, half},
        {5, mpq_class(95, 100), 0, 1, 0},
    };
    for (const Case& one : cases) {
        // The bought mate is not asked for, yet its case below finds it: Test adds it by itself.
        const std::vector<AlleleTest> tests = Tested(textbook, 0, {1, 2, 5, 6}, one.confidence);
        // The tested animal is known at the other loci, so p is the one allele left to test.
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0].locus, kLocusP);
        EXPECT_EQ(tests[0].carrier, half);
        const MateTest& mate = Of(tests[0], one.mate);
        EXPECT_EQ(mate.young, one.young) << one.mate;
        // A mate that never reaches the confidence reports its detection at the largest number
        // counted; for the daughter that is 1/2 * (1 - (3/4)^kMaxYoung).
        const int n = one.young > 0 ? one.young : CTestMating::kMaxYoung;
        const mpq_class detection = one.shownAtAll * (1 - Power(one.missed, n));
        EXPECT_EQ(mate.detection, detection) << one.mate;
        if (one.young > 0) {
            // One young fewer must fall short, which proves the number to be the smallest.
            EXPECT_LT(mate.curve.GetDetection(one.young - 1), one.confidence);
            EXPECT_EQ(mate.carrierAfter, Posterior(half, 1 - detection)) << one.mate;
        }
    }
    // Best first: the homozygous, the bought, the carrier, then those that never reach it.
    const std::vector<AlleleTest> tests = Tested(textbook, 0, {5, 6, 2, 1}, mpq_class(95, 100));
    // The mates were asked for as 5, 6, 2, 1, so the ranking cannot come from the arguments. Mate
    // 1 and the bought one both need 5 young; the registered animal goes first.
    std::vector<int> order;
    for (const MateTest& mate : tests[0].mates) {
        order.push_back(mate.mate);
    }
    EXPECT_EQ(order, (std::vector<int>{1, CTestMating::kBoughtMate, 2, 6, 5}));
}

TEST_F(TestMatingTest, AfterYoungWithoutTheColourTheChanceIsBayesAndWhatTheColonySays) {
    // A daughter of two proven carriers, Golden Agouti: carries p with chance 2/3.
    Pedigree pedigree = textbook;
    // Young 8 is pp and had one p from each parent, so 7 must be Pp.
    pedigree.push_back(Animal("Golden Agouti", -1, -1, known + "P-")); // 7: proven by 8
    pedigree.push_back(Animal("Argente Golden", 7, 1));
    // Pp by Pp gives PP, Pp and pp as 1 : 2 : 1; P- rules out pp and leaves Pp two chances in
    // three.
    pedigree.push_back(Animal("Golden Agouti", 7, 2, known + "P-")); // 9
    const std::vector<AlleleTest> tests = Tested(pedigree, 9, {3}, mpq_class(95, 100));
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].carrier, mpq_class(2, 3));
    const MateTest& mate = Of(tests[0], 3);
    // The number is counted as if the animal carries p, so it is 5 here too, whatever the chance
    // of carrying.
    EXPECT_EQ(mate.young, 5);
    // (2/3)(1/32) / ((2/3)(1/32) + 1/3)
    EXPECT_EQ(mate.carrierAfter, mpq_class(1, 17));

    // The register with the test litter added gives the same chance: the father with his own
    // daughter (their young are not independent given the register) and with the proven
    // carrier, three Golden Agouti young each.
    for (const int other : {6, 2}) {
        const std::vector<AlleleTest> before = Tested(textbook, 0, {other}, mpq_class(95, 100));
        // With the daughter, a carrier shows nothing in three young with chance 1/2 + 1/2 * 27/64
        // = 91/128, so 1/2 falls to 91/219. Taking the young as independent, (7/8)^3, would give
        // another number.
        const mpq_class expected = CDetectionCurve::GetCarrierAfter(
            before[0].carrier, Of(before[0], other).curve.GetDetection(3));
        Pedigree litter = textbook;
        for (int young = 0; young < 3; ++young) {
            litter.push_back(Animal("Golden Agouti", 0, other));
        }
        const CColonyInference colony(space, colours, litter);
        ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
        const CAnimalPosterior posterior = colony.GetPosterior(0);
        EXPECT_EQ(Pair(posterior, kLocusP, "Pp"), expected) << other;
        EXPECT_LT(expected, before[0].carrier);
    }
}

TEST_F(TestMatingTest, AnApproximateAnswerGivesTheSameYoungMarkedApproximate) {
    // The textbook's pedigree has no loops: propagation over its families is exact, but for
    // the rounding of floating point.
    const CColonyInference exact(space, colours, textbook);
    const CColonyInference approximate(space, colours, textbook, nullptr,
                                       {ColonyMethod::Approximate, {}});
    ASSERT_EQ(approximate.GetOutcome(), CColonyInference::Outcome::Answered);
    // Without an approximate group both answers would be exact and the comparison would prove
    // nothing.
    ASSERT_GT(approximate.GetApproximateGroupCount(), 0);
    const std::vector<int> mates = {1, 2, 5, 6};
    const std::vector<AlleleTest> wanted =
        CTestMating(exact, colours, 0).Test(mates, mpq_class(95, 100));
    const std::vector<AlleleTest> got =
        CTestMating(approximate, colours, 0).Test(mates, mpq_class(95, 100));
    ASSERT_EQ(got.size(), wanted.size());
    ASSERT_EQ(got[0].mates.size(), wanted[0].mates.size());
    EXPECT_TRUE(got[0].approximate);
    EXPECT_FALSE(wanted[0].approximate);
    // Compared rank by rank, so the order has to agree too. The numbers of young must be equal
    // outright, the chances just within rounding.
    for (std::size_t rank = 0; rank < got[0].mates.size(); ++rank) {
        const MateTest& mate = got[0].mates[rank];
        const MateTest& exactMate = wanted[0].mates[rank];
        EXPECT_TRUE(mate.approximate);
        EXPECT_EQ(mate.mate, exactMate.mate);
        EXPECT_EQ(mate.young, exactMate.young) << mate.mate;
        EXPECT_NEAR(mate.detection.get_d(), exactMate.detection.get_d(), 1e-9) << mate.mate;
        EXPECT_NEAR(mate.carrierAfter.get_d(), exactMate.carrierAfter.get_d(), 1e-9);
    }
}

TEST_F(TestMatingTest, AMateWhoseOtherLociHideTheColourTakesMoreYoung) {
    // Testing a: e[f]e[f] young are Schimmel whatever they have at A.
    const Pedigree pedigree = {Animal("Golden Agouti", -1, -1, "A- CC Ee[f] GG PP"),
                               Animal("", -1, -1, "aa CC EE GG PP"),
                               Animal("", -1, -1, "aa CC e[f]e[f] GG PP")};
    const std::vector<AlleleTest> tests = Tested(pedigree, 0, {1, 2}, mpq_class(95, 100));
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].locus, kLocusA);
    EXPECT_EQ(tests[0].allele, kAlleleRecessive);
    // Mate 1 is EE, so no young is e[f]e[f], and half of a carrier's young show a.
    EXPECT_EQ(Of(tests[0], 1).young, 5);
    const MateTest& hiding = Of(tests[0], 2);
    // Half the young are aa and half e[f]e[f], so 1/2 * 1/2 = 1/4 show: 11 young, as with a
    // carrier for a mate.
    EXPECT_EQ(hiding.young, 11);
    EXPECT_EQ(hiding.detection, 1 - Power(mpq_class(3, 4), 11));
    // The set holds one bit for each colour number; Black is the one colour that gives the allele
    // away here.
    EXPECT_EQ(hiding.showing, COffspringColours::ColourSet{1} << Colour("Black"));
}

TEST_F(TestMatingTest, TheChanceOfAShowingYoungIsThePlannersChanceOfItsColours) {
    // Related animals, a multi-box colour and an unrecorded one.
    const Pedigree pedigree = {Animal("Golden Agouti"),
                               Animal("Black"),
                               Animal("Golden Agouti", 0, 1),
                               Animal("Golden Agouti", 0, 1),
                               Animal("Ruby Eyed White (REW)", 2, 3),
                               Animal("", 0, -1),
                               Animal("Black", 4, 5)};
    const CColonyInference colony(space, colours, pedigree);
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    CPairPlanner planner(colony, colours);
    for (const int animal : {2, 4}) {
        const CTestMating testing(colony, colours, animal);
        std::vector<int> mates;
        for (int mate = 0; mate < static_cast<int>(pedigree.size()); ++mate) {
            if (mate != animal) {
                mates.push_back(mate);
            }
        }
        const std::vector<AlleleTest> tests = testing.Test(mates, mpq_class(95, 100));
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(tests.empty());
        for (const AlleleTest& test : tests) {
            for (const MateTest& mate : test.mates) {
                // The bought mate is no animal of the pedigree, so the planner cannot be asked
                // about it.
                if (mate.mate == CTestMating::kBoughtMate) {
                    continue;
                }
                mpq_class planned = 0;
                for (const ItemProbability& colour : planner.GetNextColours(animal, mate.mate)) {
                    // The shift binds tighter than the &, so this reads the bit of the colour.
                    if ((mate.showing >> colour.item & 1U) != 0) {
                        planned += colour.probability;
                    }
                }
                // Detection is the chance given that the animal carries the allele. Multiplied by
                // the chance of carrying, it is the overall chance, since a non-carrier has no
                // showing young.
                EXPECT_EQ(test.carrier * mate.curve.GetDetection(1), planned)
                    << animal << " " << test.locus << test.allele << " " << mate.mate;
            }
        }
    }
}

TEST_F(TestMatingTest, AnAnimalOfKnownGenotypeHasNothingToTest) {
    const Pedigree pedigree = {Animal("Golden Agouti", -1, -1, "AA CC EE GG PP"),
                               Animal("Argente Golden", -1, -1, "AA CC EE GG pp"),
                               Animal("Golden Agouti", 1, -1, "AA CC EE GG P-")};
    const CColonyInference colony(space, colours, pedigree);
    EXPECT_TRUE(CTestMating(colony, colours, 0).GetAlleles().empty());
    // Known to carry p from his sire: nothing left to test either.
    EXPECT_TRUE(CTestMating(colony, colours, 2).GetAlleles().empty());
    // With no allele open, not even the bought mate is listed.
    EXPECT_TRUE(CTestMating(colony, colours, 0).Test({}, mpq_class(95, 100)).empty());
}

TEST_F(TestMatingTest, TheBoughtMateIsHomozygousForTheAlleleAndDominantElsewhere) {
    // Needs the genotype space but no colony: pp with AA CC EE GG is Argente Golden.
    const int genotype = CTestMating::GetBoughtGenotype(space, kLocusP, kAlleleRecessive);
    EXPECT_EQ(colours.MatchColour(space.GetGenotype(genotype)), Colour("Argente Golden"));
    EXPECT_EQ(CTestMating::GetBoughtGenotype(space, kLocusA, kAlleleRecessive),
              space.Allowing(G("aa CC EE GG PP")).front());
}
} // namespace
