/*
 * Checks how CPairPlanner predicts the colours of a planned young, ranks pairs and counts them,
 * together with the joint tables and kinships this kind of planning needs. The colony tests first
 * build a CColonyInference from a pedigree and assert that it was answered, and only then query a
 * planner or sweep made from it. Expected values are exact fractions, worked by hand or recomputed
 * from the planner's other answers. Parents are given by their index in the pedigree, -1 meaning
 * unknown.
 */
#include "../pedigree/colonyfixture.h"

#include "breeding/kinship.h"
#include "breeding/pairplanner.h"
#include "pedigree/jointsweep.h"

namespace {
constexpr int kLocusA = 0;

// The next young's colours as if the two parents' answers were independent.
std::vector<mpq_class> ProductOfOwnAnswers(const COffspringColours& offspring,
                                           const CAnimalPosterior& sire,
                                           const CAnimalPosterior& dam) {
    // Indexed by colour number, so each colour an entry names has to be below 44.
    std::vector<mpq_class> colours(44, 0);
    std::vector<COffspringColours::ColourWeight> weights;
    for (const ItemProbability& s : sire.GetGenotypes()) {
        for (const ItemProbability& d : dam.GetGenotypes()) {
            // The vector is reused for each cross and has to be emptied, or the weights of earlier
            // crosses would be counted again.
            weights.clear();
            offspring.AddWeights(offspring.GetCross(s.item, d.item), weights);
            for (const COffspringColours::ColourWeight& entry : weights) {
                // Weights count out of 1024: two genotypes of probability 1/2 each and a weight of
                // 256 add 1/2 * 1/2 * 1/4 = 1/16.
                colours[entry.colour] +=
                    s.probability * d.probability * mpq_class(entry.weight, 1024);
            }
        }
    }
    return colours;
}

TEST_F(ColonyTest, HalfSiblingsArePlannedJointlyAndTheirYoungIsInbredByAnEighth) {
    // One Golden Agouti sire with two Black dams; a son and a daughter of different dams.
    const Pedigree pedigree = {Animal("Golden Agouti"),
                               Animal("Black"),
                               Animal("Black"),
                               Animal("Golden Agouti", 0, 1),
                               Animal("Golden Agouti", 0, 2),
                               Animal("Golden Agouti"),
                               Animal("Black", -1, -1, "-- -- -- -- --")};
    const CColonyInference colony(space, colours, pedigree);
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    CPairPlanner planner(colony, colours);
    // The young's inbreeding is the kinship of its parents. Through the one shared sire that is
    // (1/2)^3 = 1/8; for sire 0 with his own young it is 1/2 * 1/2 = 1/4.
    EXPECT_EQ(planner.GetInbreeding(3, 4), mpq_class(1, 8));
    EXPECT_EQ(planner.GetInbreeding(1, 2), 0);
    EXPECT_EQ(planner.GetInbreeding(0, 3), mpq_class(1, 4));

    const std::vector<ItemProbability> next = planner.GetNextColours(3, 4);
    const std::vector<mpq_class> product =
        ProductOfOwnAnswers(offspring, colony.GetPosterior(3), colony.GetPosterior(4));
    mpq_class sum = 0;
    bool differs = false;
    for (const ItemProbability& colour : next) {
        sum += colour.probability;
        // One differing colour is enough: 3 and 4 both inherit from sire 0, so what is learnt
        // about one bears on the other and their answers cannot simply be multiplied.
        differs = differs || colour.probability != product[colour.item];
    }
    EXPECT_EQ(sum, 1);
    EXPECT_TRUE(differs);
    // Animals apart in the pedigree are independent: then the product is the answer.
    const std::vector<mpq_class> unrelated =
        ProductOfOwnAnswers(offspring, colony.GetPosterior(5), colony.GetPosterior(6));
    for (const ItemProbability& colour : planner.GetNextColours(5, 6)) {
        EXPECT_EQ(colour.probability, unrelated[colour.item]) << colour.item;
    }
}

TEST_F(ColonyTest, RecessiveYoungOfSiblingsMakesAtLeastOneGrandparentACarrier) {
    const CColonyInference colony(space, colours,
                                  {Animal("Golden Agouti"), Animal("Golden Agouti"),
                                   Animal("Golden Agouti", 0, 1), Animal("Golden Agouti", 0, 1),
                                   Animal("Black", 2, 3)});
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    const int group = colony.GetGroups().GetGroupOf(kLocusA);
    // The sweep is made for animal 0 and then asked for animal 1, which gives a table with one
    // index for the state of each.
    const CJointSweep sweep(colony.GetCalibration(group), 0, nullptr);
    const std::vector<std::vector<mpz_class>> joint = sweep.GetJoint(1);
    const std::vector<int>& states = colony.GetCalibration(group).GetStates(0);
    ASSERT_EQ(states.size(), 2u); // AA and Aa
    // Fixes which position is AA; the table checks below read index 0 as AA and index 1 as Aa.
    ASSERT_EQ(colony.GetGroups().GetPairOf(states[0], kLocusA), 0);
    EXPECT_EQ(joint[0][0], 0); // both AA
    EXPECT_NE(joint[0][1], 0); // one of them Aa
    // With one or two Aa grandparents alike, each sibling is Aa with chance 1/2 and their young is
    // aa with chance 1/4, so both cells carry 1/2 * 1/2 * 1/4 = 1/16. This also needs AA and Aa to
    // weigh the same in a founder.
    EXPECT_EQ(joint[0][1], joint[1][1]);
}

TEST_F(ColonyTest, PairsAreRankedByTheirChanceThenByLowerInbreedingThenInFileOrder) {
    // Known but for locus A: a Black young needs a from both parents.
    const std::string black = "aa CC EE GG PP";
    const Pedigree pedigree = {Animal("Golden Agouti", -1, -1, "A- CC EE GG PP"),
                               Animal("Black", -1, -1, black), Animal("Black", 0, 1, black),
                               Animal("Black", -1, -1, black),
                               Animal("Golden Agouti", -1, -1, "AA CC EE GG PP")};
    const CColonyInference colony(space, colours, pedigree);
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    CPairPlanner planner(colony, colours);
    const std::vector<int> sires = {0, 4};
    // Not in file order, so the tie between dams 3 and 1 shows that the index decides and not the
    // place in this list.
    const std::vector<int> dams = {2, 3, 1};
    const std::vector<PlannedPair> ranked = planner.Rank(sires, dams, Colour("Black"), 2);
    ASSERT_EQ(ranked.size(), 6u);
    // Sire 0 is Aa for certain: a Black young with each Black dam 1/2; dam 2 is his daughter,
    // so inbred by 1/4, and goes after the unrelated 1 and 3. Sire 4 gives none.
    const std::vector<std::pair<int, int>> order = {{0, 1}, {0, 3}, {0, 2}, {4, 1}, {4, 2}, {4, 3}};
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(std::make_pair(ranked[i].sire, ranked[i].dam), order[i]) << i;
    }
    EXPECT_EQ(ranked[0].probability, mpq_class(1, 2));
    // The chance of at least one Black young in a litter of two: 1 - (1 - 1/2)^2 = 3/4.
    EXPECT_EQ(ranked[0].litter, mpq_class(3, 4));
    EXPECT_EQ(ranked[2].inbreeding, mpq_class(1, 4));
    EXPECT_EQ(ranked[5].probability, 0);
    EXPECT_EQ(ranked[5].litter, 0);
    // A stop asked before the first pair gives nothing, though no sweep here has a step to
    // look at it in.
    const std::atomic<bool> stop = true;
    EXPECT_TRUE(planner.Rank(sires, dams, Colour("Black"), 2, &stop).empty());
}

TEST_F(ColonyTest, SeveralColoursAreRankedByTheSumOfTheirChancesAndALimitLeavesPairsOut) {
    const Pedigree pedigree = {Animal("Golden Agouti"), Animal("Black"),
                               Animal("Golden Agouti", 0, 1), Animal("Black"), Animal("Lilac")};
    const CColonyInference colony(space, colours, pedigree);
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    CPairPlanner planner(colony, colours);
    const std::vector<int> sires = {0, 4};
    const std::vector<int> dams = {1, 2, 3};
    const std::vector<int> black = {Colour("Black")};
    // Black is named twice but has to count once, as it does in the sum the test forms below.
    const std::vector<int> both = {Colour("Black"), Colour("Golden Agouti"), Colour("Black")};
    // The last two values are the litter size and the highest inbreeding allowed, here without a
    // limit.
    const PlanRanking one = planner.Rank({sires, dams, black, 3, std::nullopt});
    const PlanRanking any = planner.Rank({sires, dams, both, 3, std::nullopt});
    ASSERT_EQ(any.pairs.size(), 6u);
    EXPECT_EQ(any.leftOut, 0u);
    for (const PlannedPair& pair : any.pairs) {
        const std::vector<ItemProbability> next = planner.GetNextColours(pair.sire, pair.dam);
        mpq_class sum = 0;
        for (const ItemProbability& colour : next) {
            sum += colour.item == Colour("Black") || colour.item == Colour("Golden Agouti")
                       ? colour.probability
                       : 0;
        }
        EXPECT_EQ(pair.probability, sum) << pair.sire << " " << pair.dam;
        // The same pair may hold another rank in the other list, so it is looked up by its
        // parents. Adding a wanted colour can raise its chance but not lower it.
        const auto alone = std::ranges::find_if(one.pairs, [&pair](const PlannedPair& other) {
            return other.sire == pair.sire && other.dam == pair.dam;
        });
        ASSERT_NE(alone, one.pairs.end());
        EXPECT_GE(pair.probability, alone->probability);
    }
    // The father with his daughter is inbred by 1/4: left out by any lower limit.
    for (const auto& [limit, leftOut] :
         {std::pair{mpq_class(0), 1u}, std::pair{mpq_class(1, 4), 0u}}) {
        // The limit itself is still allowed: at 0 only sire 0 with his daughter 2 goes, leaving
        // five pairs, and at 1/4 she stays.
        const PlanRanking limited = planner.Rank({sires, dams, both, 3, limit});
        EXPECT_EQ(limited.leftOut, leftOut);
        EXPECT_EQ(limited.pairs.size(), 6u - leftOut);
        for (const PlannedPair& pair : limited.pairs) {
            EXPECT_LE(pair.inbreeding, limit);
        }
    }
    const std::atomic<bool> stop = true;
    const PlanRanking stopped = planner.Rank({sires, dams, both, 3, mpq_class(0)}, &stop);
    // The flag tells a stopped ranking from one that is empty because the limit left out all
    // pairs.
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.pairs.empty());
}

TEST(PairPlanner, CountsEverySireWithEveryDamButItself) {
    const std::vector<int> some = {0, 1, 2};
    const std::vector<int> others = {1, 2, 3, 4};
    // Three sires with four dams make 12 pairs, less 1 with 1 and 2 with 2; a list paired with
    // itself gives 9 - 3 = 6.
    EXPECT_EQ(CPairPlanner::CountPairs(some, others), 10);
    EXPECT_EQ(CPairPlanner::CountPairs(some, some), 6);
    EXPECT_EQ(CPairPlanner::CountPairs(some, {}), 0);
}

TEST(Kinship, DeepPedigreesNeedNoDeepRecursion) {
    // A line of 10,000 generations, each young of its parent and a sibling of that parent.
    Pedigree pedigree(2);
    for (int young = 2; young < 10000; ++young) {
        PedigreeAnimal animal;
        // From animal 3 on, the dam is the sire's own sire, so inbreeding builds up at each step
        // and a kinship reaches back through the whole line.
        animal.sire = young - 1;
        animal.dam = young - 2;
        pedigree.push_back(animal);
    }
    CKinship kinship(pedigree);
    const mpq_class self = kinship.GetKinship(9999, 9999);
    // Kinship with itself is (1 + F) / 2: above 1/2 once the animal is inbred, as with 5/8 for
    // animal 3, and below 1 while F is below 1.
    EXPECT_GT(self, mpq_class(1, 2));
    EXPECT_LT(self, 1);
}
} // namespace
