/*
 * Runs CColonyInference on small registers written by hand and compares the probabilities as exact
 * fractions, with no tolerance. A register is a vector of animals whose sire and dam are positions
 * in that same vector, -1 for a parent not recorded. The constructor takes the register,
 * GetOutcome tells how the work ended, and for an answered register GetPosterior gives one animal
 * at a time. One test looks at CLocusGroups alone, which decides which loci have to be worked out
 * together.
 */
#include "colonyfixture.h"

#include "inference/inferenceanswer.h"

namespace {
// Positions of the loci as the genotype notation writes them: in "A- C- E- -- P-" the E pair is
// third, so its index is 2.
constexpr int kLocusA = 0;
constexpr int kLocusC = 1;
constexpr int kLocusE = 2;

struct LitterCase {
    std::string parent1;
    std::string parent2;
    std::vector<std::pair<std::string, int>> young; // colour, how many
};

// The two-parent inference is the reference: it gets the litter as colours with counts, the colony
// gets the same litter as single animals, and the parents' pairs and genotypes must agree item by
// item. The last case has no young, so there both answers rest on the parents' own colours.
TEST_F(ColonyTest, TwoFoundersAndTheirLitterGiveExactlyTheInferenceOfTwoParents) {
    const std::string open = "-- -- -- -- --";
    const std::vector<LitterCase> cases = {
        {"Golden Agouti", "Black", {{"Black", 2}, {"Golden Agouti", 1}}},
        {open,
         open,
         {{"Golden Agouti", 1},
          {"Black", 1},
          {"Argente Golden", 1},
          {"Dark Eyed Honey (DEH)", 1},
          {"Pink Eyed White (PEW)", 1}}},
        // Ruby Eyed White ties C and E together; a young of it is one of those animals.
        {"Ruby Eyed White (REW)", "A- C- E- -- P-", {{"Black", 1}, {"Ruby Eyed White (REW)", 2}}},
        {"Black Eyed White (BEW)", "Golden Agouti", {{"Golden Agouti", 1}}},
        {"Argente Golden", "Black", {}},
    };
    for (const LitterCase& litter : cases) {
        SCOPED_TRACE(litter.parent1 + " x " + litter.parent2);
        Pedigree pedigree;
        // The parents go in first and so become animals 0 and 1, the positions that the young name
        // below as sire and dam.
        for (const std::string& parent : {litter.parent1, litter.parent2}) {
            const bool isColour = colours.FindColour(parent, LanguageEnglish) >= 0;
            pedigree.push_back(isColour ? Animal(parent) : Animal("", -1, -1, parent));
        }
        std::vector<YoungColour> young;
        // In the first case the reference gets two counted colours, while the pedigree gets
        // animals 2 and 3 (Black) and 4 (Golden Agouti).
        for (const auto& [colour, count] : litter.young) {
            young.push_back({Colour(colour), count});
            for (int i = 0; i < count; ++i) {
                pedigree.push_back(Animal(colour, 0, 1));
            }
        }
        const CInferenceAnswer expected(space, Infer(litter.parent1, litter.parent2, young));
        const CColonyInference colony(space, colours, pedigree);
        ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
        for (int parent = 0; parent < 2; ++parent) {
            const CAnimalPosterior posterior = colony.GetPosterior(parent);
            for (int locus = 0; locus < kColourLocusCount; ++locus) {
                const std::vector<ItemProbability>& pairs = posterior.GetPairs(locus);
                // The sizes must agree before the loop indexes both lists with the same i. Items
                // are compared by position, so their order counts too.
                ASSERT_EQ(pairs.size(), expected.GetPairs(parent, locus).size()) << locus;
                for (std::size_t i = 0; i < pairs.size(); ++i) {
                    EXPECT_EQ(pairs[i].item, expected.GetPairs(parent, locus)[i].item);
                    EXPECT_EQ(pairs[i].probability,
                              expected.GetPairs(parent, locus)[i].probability);
                }
            }
            const std::vector<ItemProbability>& genotypes = posterior.GetGenotypes();
            ASSERT_EQ(genotypes.size(), expected.GetGenotypes(parent).size());
            for (std::size_t i = 0; i < genotypes.size(); ++i) {
                EXPECT_EQ(genotypes[i].item, expected.GetGenotypes(parent)[i].item) << i;
                EXPECT_EQ(genotypes[i].probability, expected.GetGenotypes(parent)[i].probability);
            }
        }
        for (int animal = 0; animal < static_cast<int>(pedigree.size()); ++animal) {
            ExpectWhole(colony.GetPosterior(animal));
        }
    }
}

// A Black animal is aa, so one a must come from the recorded sire, whatever the dam is. Golden
// Agouti needs an A, which leaves Aa as his only pair at this locus.
TEST_F(ColonyTest, BlackDaughterMakesHerGoldenAgoutiSireACarrierForCertain) {
    // The dam is not recorded: a founder of her own, of any colour.
    const CColonyInference colony(space, colours, {Animal("Golden Agouti"), Animal("Black", 0)});
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    const CAnimalPosterior sire = colony.GetPosterior(0);
    EXPECT_EQ(Pair(sire, kLocusA, "Aa"), 1);
    ASSERT_FALSE(sire.GetCarried().empty());
    EXPECT_EQ(sire.GetCarried()[0].locus, kLocusA);
    EXPECT_EQ(sire.GetCarried()[0].probability, 1);
    ExpectWhole(sire);
    // Black shows a: it is not listed as carried.
    const CAnimalPosterior daughter = colony.GetPosterior(1);
    for (const CarriedAllele& carried : daughter.GetCarried()) {
        EXPECT_NE(carried.locus, kLocusA);
    }
}

// For given parents the chances of a young's genotypes add up to 1, so a young with nothing
// recorded multiplies each case of its parents by 1. Animal 4, the young of 3 and 2, drops out
// this way first, and then animal 3 does.
TEST_F(ColonyTest, YoungOfUnrecordedColourChangesNothingAboutItsParents) {
    Pedigree pedigree = {Animal("Golden Agouti"), Animal("Ruby Eyed White (REW)"),
                         Animal("Black", 0, 1)};
    const CColonyInference before(space, colours, pedigree);
    pedigree.push_back(Animal("", 0, 1));
    pedigree.push_back(Animal("", 3, 2)); // and a young of that young with its sibling
    const CColonyInference after(space, colours, pedigree);
    ASSERT_EQ(after.GetOutcome(), CColonyInference::Outcome::Answered);
    for (int animal = 0; animal < 3; ++animal) {
        const CAnimalPosterior beforeYoung = before.GetPosterior(animal);
        const CAnimalPosterior afterYoung = after.GetPosterior(animal);
        const std::vector<ItemProbability>& expected = beforeYoung.GetGenotypes();
        const std::vector<ItemProbability>& got = afterYoung.GetGenotypes();
        ASSERT_EQ(got.size(), expected.size()) << animal;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].item, expected[i].item);
            EXPECT_EQ(got[i].probability, expected[i].probability);
        }
    }
    ExpectWhole(after.GetPosterior(4));
}

TEST_F(ColonyTest, RecessiveYoungOfSiblingsMakesBothSiblingsCarriers) {
    // Wild-coloured parents, their son and daughter mated, and a Black young of theirs.
    const CColonyInference colony(space, colours,
                                  {Animal("Golden Agouti"), Animal("Golden Agouti"),
                                   Animal("Golden Agouti", 0, 1), Animal("Golden Agouti", 0, 1),
                                   Animal("Black", 2, 3)});
    ASSERT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
    for (const int sibling : {2, 3}) {
        EXPECT_EQ(Pair(colony.GetPosterior(sibling), kLocusA, "Aa"), 1) << sibling;
    }
    // Worked by hand: of the grandparents' four (AA, Aa) cases, AA x AA is ruled out and the
    // others weigh alike (two Aa young, 1/4, then an aa young, 1/4), so each is Aa with 2/3.
    for (const int grandparent : {0, 1}) {
        // The cases left are AA x Aa, Aa x AA and Aa x Aa; a given grandparent is Aa in two of the
        // three.
        EXPECT_EQ(colony.GetPosterior(grandparent).GetCarried()[0].probability, mpq_class(2, 3));
    }
    for (int animal = 0; animal < 5; ++animal) {
        ExpectWhole(colony.GetPosterior(animal));
    }
}

// The animal named is the one whose record, added in file order, first leaves no possible answer.
// In the second case animals 0 and 1 are still possible together, since a dam not yet read could
// give the A; only the Black dam, animal 2, rules it out, so 2 is expected and not the young.
TEST_F(ColonyTest, ImpossibleRegisterNamesTheFirstAnimalWhereItBecomesImpossible) {
    struct Case {
        Pedigree pedigree;
        int animal;
    };
    const std::vector<Case> cases = {
        {{Animal("Black"), Animal("Black"), Animal("Black", 0, 1), Animal("Golden Agouti", 0, 1),
          Animal("Golden Agouti", 0, 1)},
         3},
        // The young comes first in the file: its parents' colours make it impossible.
        {{Animal("Golden Agouti", 1, 2), Animal("Black"), Animal("Black")}, 2},
        // Impossible on its own record: a colour that the known genotype does not have.
        {{Animal("Black"), Animal("Black", -1, -1, "AA -- -- -- --")}, 1},
        // Only the loci together rule it out: Ruby Eyed White young of C-ee and cbcb parents.
        {{Animal("", -1, -1, "aa CC ee gg pp"), Animal("", -1, -1, "aa c[b]c[b] ee gg pp"),
          Animal("Ruby Eyed White (REW)", 0, 1), Animal("Ruby Eyed White (REW)", 0, 1)},
         2},
    };
    for (const Case& test : cases) {
        const CColonyInference colony(space, colours, test.pedigree);
        EXPECT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Impossible);
        EXPECT_EQ(colony.GetImpossibleAnimal(), test.animal);
    }
}

TEST_F(ColonyTest, ColoursOfSeveralBoxesTieTheirLociIntoOneGroup) {
    const auto groupsOf = [&](const std::string& colour) {
        const CLocusGroups groups(space, colours, {Animal(colour)});
        std::vector<std::vector<int>> parts;
        for (int group = 0; group < groups.GetGroupCount(); ++group) {
            parts.push_back(groups.GetLoci(group));
        }
        return parts;
    };
    using Loci = std::vector<std::vector<int>>;
    EXPECT_EQ(groupsOf("Golden Agouti"), (Loci{{0}, {1}, {2}, {3}, {4}}));
    EXPECT_EQ(groupsOf("Ruby Eyed White (REW)"), (Loci{{0}, {kLocusC, kLocusE}, {3}, {4}}));
    EXPECT_EQ(groupsOf("Black Eyed White (BEW)"), (Loci{{0}, {kLocusC, kLocusE, 3}, {4}}));
    int oneBox = 0;
    for (int colour = 0; colour < colours.GetUndefinedColour(); ++colour) {
        oneBox +=
            groupsOf(colours.GetColour(colour).names[LanguageEnglish]).size() == kColourLocusCount;
    }
    // The two exceptions are the whites checked above, which leave four and three groups. Another
    // colour that ties loci together would change this count.
    EXPECT_EQ(oneBox, colours.GetUndefinedColour() - 2);
}
} // namespace

namespace {
TEST_F(ColonyTest, AWorkerCanStopTheWorkAndTheRegisterTooHardIsRefusedBeforeIt) {
    const Pedigree litter = {Animal("Golden Agouti"), Animal("Black"), Animal("Black", 0, 1)};
    // The flag is set before the constructor runs, so even this easy litter must end as Stopped,
    // and no second thread is needed.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(CColonyInference(space, colours, litter, &stop).GetOutcome(),
              CColonyInference::Outcome::Stopped);

    // Nine sires each mated with nine dams, nothing recorded: one knot of eighteen animals.
    Pedigree knot(18);
    // Animals 0 to 8 are the sires, 9 to 17 the dams, and the 81 young follow from 18 on. Each
    // sire shares a young with each dam, so summing out any one parent first ties its nine mates
    // together.
    for (int sire = 0; sire < 9; ++sire) {
        for (int dam = 9; dam < 18; ++dam) {
            knot.push_back(Animal("", sire, dam));
        }
    }
    // Exact is asked for by name, because the refusal of too much work is what is tested here. The
    // blank young still count, as they are what ties the parents together.
    const CColonyInference hard(space, colours, knot, nullptr,
                                {CColonyInference::Method::Exact, {}});
    EXPECT_EQ(hard.GetOutcome(), CColonyInference::Outcome::TooHard);
    EXPECT_GT(hard.GetWork(), CColonyInference::kMaxWork);
    EXPECT_GE(hard.GetHardAnimals().size(), 9u);
    for (const int animal : hard.GetHardAnimals()) {
        EXPECT_LT(animal, 18); // the parents, not their young
    }
}
} // namespace
