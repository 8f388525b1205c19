#include "colonyfixture.h"

#include <cmath>

namespace {
using Method = CColonyInference::Method;

CColonyInference InferWith(const CGenotypeSpace& space, const CColourTable& colours,
                           const Pedigree& pedigree, Method method,
                           const std::atomic<bool>* stop = nullptr) {
    return CColonyInference(space, colours, pedigree, stop, {method, {}});
}

// Every pair and genotype of the approximate answer within tolerance of the exact one, and
// marked approximate where its group has several states.
void ExpectClose(const CAnimalPosterior& exact, const CAnimalPosterior& approximate,
                 double tolerance) {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        ASSERT_EQ(exact.GetPairs(locus).size(), approximate.GetPairs(locus).size()) << locus;
        for (std::size_t i = 0; i < exact.GetPairs(locus).size(); ++i) {
            const ItemProbability& want = exact.GetPairs(locus)[i];
            const ItemProbability& got = approximate.GetPairs(locus)[i];
            EXPECT_EQ(want.item, got.item);
            EXPECT_NEAR(want.probability.get_d(), got.probability.get_d(), tolerance) << locus;
            EXPECT_EQ(got.approximate, exact.GetPairs(locus).size() > 1) << locus;
        }
    }
    ASSERT_EQ(exact.GetGenotypes().size(), approximate.GetGenotypes().size());
    double sum = 0;
    for (const ItemProbability& genotype : approximate.GetGenotypes()) {
        sum += genotype.probability.get_d();
    }
    EXPECT_NEAR(sum, 1, 1e-9);
}

TEST_F(ColonyTest, PropagationOverTheFamiliesIsExactWherethePedigreeHasNoLoops) {
    // Three generations, each mating with an animal from outside, with blanks, an open
    // genotype, litters of several young, a parent of one recorded parent, and one animal of
    // several boxes (Ruby Eyed White ties C and E; Black Eyed White C, E and G).
    const std::vector<Pedigree> pedigrees = {
        {Animal("Golden Agouti"), Animal("Black"), Animal("", 0, 1), Animal("Black", 0, 1),
         Animal("Golden Agouti", 0, 1), Animal(""), Animal("Argente Golden", 2, 5),
         Animal("", 2, 5), Animal("Black", 6)},
        {Animal("Ruby Eyed White (REW)"), Animal("", -1, -1, "A- C- E- -- P-"),
         Animal("Black", 0, 1), Animal("", 0, 1), Animal("Golden Agouti"), Animal("", 4, 3),
         Animal("Black", 4, 3)},
        {Animal("Black Eyed White (BEW)"), Animal("Golden Agouti"), Animal("", 0, 1),
         Animal("Golden Agouti", 0, 1), Animal("Dark Eyed Honey (DEH)"), Animal("", 3, 4)},
    };
    for (const Pedigree& pedigree : pedigrees) {
        SCOPED_TRACE(pedigree.size());
        const CColonyInference exact = InferWith(space, colours, pedigree, Method::Exact);
        const CColonyInference approximate =
            InferWith(space, colours, pedigree, Method::Approximate);
        ASSERT_EQ(exact.GetOutcome(), CColonyInference::Outcome::Answered);
        ASSERT_EQ(approximate.GetOutcome(), CColonyInference::Outcome::Answered);
        EXPECT_EQ(exact.GetApproximateGroupCount(), 0);
        EXPECT_EQ(approximate.GetApproximateGroupCount(), approximate.GetGroups().GetGroupCount());
        for (int animal = 0; animal < static_cast<int>(pedigree.size()); ++animal) {
            SCOPED_TRACE(animal);
            ExpectClose(exact.GetPosterior(animal), approximate.GetPosterior(animal), 1e-5);
        }
    }
}

TEST_F(ColonyTest, AKnotTooHardForTheExactAnswerIsAnsweredApproximatelyUnlessExactIsAsked) {
    // Nine sires each mated with nine dams, nothing recorded but a few colours of the young.
    Pedigree knot(18);
    for (int sire = 0; sire < 9; ++sire) {
        for (int dam = 9; dam < 18; ++dam) {
            knot.push_back(Animal((sire + dam) % 4 == 0 ? "Black" : "", sire, dam));
        }
    }
    EXPECT_EQ(InferWith(space, colours, knot, Method::Exact).GetOutcome(),
              CColonyInference::Outcome::TooHard);
    const CColonyInference answered = InferWith(space, colours, knot, Method::Automatic);
    ASSERT_EQ(answered.GetOutcome(), CColonyInference::Outcome::Answered);
    EXPECT_GT(answered.GetApproximateGroupCount(), 0);
    EXPECT_LE(answered.GetWork(), CColonyInference::kMaxWork);
    // The loci too hard are approximate, the rest exact, each figure saying which.
    const CAnimalPosterior sire = answered.GetPosterior(0);
    int approximateLoci = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        approximateLoci += sire.IsApproximate(locus) ? 1 : 0;
        double sum = 0;
        for (const ItemProbability& pair : sire.GetPairs(locus)) {
            EXPECT_EQ(pair.approximate, sire.IsApproximate(locus)) << locus;
            sum += pair.probability.get_d();
        }
        EXPECT_NEAR(sum, 1, 1e-9);
    }
    EXPECT_GT(approximateLoci, 0);
    EXPECT_LT(approximateLoci, kColourLocusCount);
    EXPECT_TRUE(sire.AreGenotypesApproximate());
}

TEST_F(ColonyTest, TheStopFlagStopsTheApproximateMethodAndAnImpossibleRegisterIsFound) {
    const Pedigree litter = {Animal("Golden Agouti"), Animal("Black"), Animal("Black", 0, 1)};
    const std::atomic<bool> stop{true};
    EXPECT_EQ(InferWith(space, colours, litter, Method::Approximate, &stop).GetOutcome(),
              CColonyInference::Outcome::Stopped);
    // Two Black parents cannot have a Golden Agouti young.
    const Pedigree impossible = {Animal("Golden Agouti"), Animal("Black"), Animal("Black"),
                                 Animal("Golden Agouti", 1, 2)};
    const CColonyInference refused = InferWith(space, colours, impossible, Method::Approximate);
    EXPECT_EQ(refused.GetOutcome(), CColonyInference::Outcome::Impossible);
    EXPECT_EQ(refused.GetImpossibleAnimal(), 3);
}
} // namespace
