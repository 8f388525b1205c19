/*
 * Generates registers from a seed and a shape, reads them back as text through the fixture, and
 * checks that the parsed colony has the properties asked for. MatingsOf boils a pedigree down to
 * two counts, which the tests compare as ratios. Where chance decides a number, the tests bound it
 * on both sides instead of fixing a value.
 */
#include "registerfixture.h"
#include "registergenerator.h"

#include <set>
#include <utility>

namespace {
using RegisterGenerator = RegisterFixture;

struct Matings {
    int all = 0;
    int related = 0;
};

// The distinct pairs mated, and how many of them are siblings, half siblings or parent and
// young.
Matings MatingsOf(const CRegister& colony) {
    const Pedigree pedigree = colony.GetPedigree();
    // A set, so that a pair with many young counts once.
    std::set<std::pair<int, int>> pairs;
    for (const PedigreeAnimal& animal : pedigree) {
        // Only the sire is tested before both numbers are used as indexes, so this relies on
        // registers that give an animal both parents or neither.
        if (animal.sire >= 0) {
            pairs.emplace(animal.sire, animal.dam);
        }
    }
    Matings matings;
    for (const auto& [sire, dam] : pairs) {
        const PedigreeAnimal& s = pedigree[sire];
        const PedigreeAnimal& d = pedigree[dam];
        // Either the dam is the sire's own mother, or the sire is the dam's own father.
        const bool parentAndYoung = s.dam == dam || d.sire == sire;
        // The tests for >= 0 keep two founders, whose parents are both -1, from passing as
        // siblings.
        const bool shareAParent =
            (s.sire >= 0 && s.sire == d.sire) || (s.dam >= 0 && s.dam == d.dam);
        ++matings.all;
        matings.related += parentAndYoung || shareAParent ? 1 : 0;
    }
    return matings;
}

TEST_F(RegisterGenerator, BreedsPossibleRegistersOfTheShapeAsked) {
    for (const std::uint64_t seed : {1, 2, 3}) {
        // Animals and generations are left at the shape's defaults, so the 200 and the 8 expected
        // below change with them.
        RegisterShape shape;
        shape.seed = seed;
        shape.genotypes = 0.2;
        const std::string text = CRegisterGenerator(loci, colours, shape).Generate();
        // A second generator with the same seed must give the same text, byte for byte.
        EXPECT_EQ(text, CRegisterGenerator(loci, colours, shape).Generate());
        const auto colony = Read(text);
        ASSERT_TRUE(colony);
        ASSERT_EQ(colony->GetAnimalCount(), 200);
        int recorded = 0;
        int genotypes = 0;
        int generations = 0;
        std::vector<int> depth(200, 0);
        for (int animal = 0; animal < 200; ++animal) {
            const PedigreeAnimal& a = colony->GetAnimal(animal);
            recorded += a.colour >= 0 ? 1 : 0;
            genotypes += a.genotype ? 1 : 0;
            if (a.sire >= 0) {
                // Reads the parents' depths as already final, which holds as long as parents stand
                // before their young in the register. Founders have depth 0, so a deepest animal
                // at depth 7 makes 8 generations.
                depth[animal] = std::max(depth[a.sire], depth[a.dam]) + 1;
            }
            generations = std::max(generations, depth[animal] + 1);
        }
        // Colours the table has no name for stay empty, so fewer than nine in ten are written.
        EXPECT_GT(recorded, 100);
        EXPECT_LT(recorded, 195);
        // A share of 0.2 of 200 animals is about 40 genotypes; the bounds leave 20 either way for
        // chance.
        EXPECT_GT(genotypes, 20);
        EXPECT_LT(genotypes, 60);
        EXPECT_EQ(generations, 8);
        const Matings matings = MatingsOf(*colony);
        // Related pairs must be more than a tenth and less than half of all pairs, multiplied out
        // to stay in integers.
        EXPECT_GT(matings.related * 10, matings.all) << matings.related << " of " << matings.all;
        EXPECT_LT(matings.related * 2, matings.all) << matings.related << " of " << matings.all;
    }
}

TEST_F(RegisterGenerator, RecordsTheColoursTheTableNamesAndBuysFoundersOfNamedColours) {
    RegisterShape shape;
    // With a genotype written for each animal, its colour can be worked out again here and
    // compared with the recorded one.
    shape.genotypes = 1;
    shape.animals = 1000;
    const auto colony = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(colony);
    int named = 0;
    int recorded = 0;
    for (int animal = 0; animal < colony->GetAnimalCount(); ++animal) {
        const PedigreeAnimal& a = colony->GetAnimal(animal);
        ASSERT_TRUE(a.genotype);
        const int colour = colours.MatchColour(*a.genotype);
        // Founders must have a colour the table can name, while bred animals may fall outside it.
        if (a.sire < 0) {
            EXPECT_NE(colour, colours.GetUnknownColour()) << colony->GetId(animal);
        }
        if (a.colour >= 0) {
            EXPECT_EQ(a.colour, colour) << colony->GetId(animal);
        }
        named += colour != colours.GetUnknownColour() ? 1 : 0;
        recorded += a.colour >= 0 ? 1 : 0;
    }
    // At least one animal must have a colour without a name, or the register would not exercise
    // that case.
    EXPECT_LT(named, colony->GetAnimalCount());
    // Between 85 and 95 in a hundred nameable colours are written: with 800 named, 681 to 759
    // recorded ones pass.
    EXPECT_GT(recorded * 100, named * 85) << recorded << " of " << named;
    EXPECT_LT(recorded * 100, named * 95) << recorded << " of " << named;
}

TEST_F(RegisterGenerator, OutbredMatingsTakeAMateBoughtInOrOfTheColonyAtRandom) {
    RegisterShape shape;
    shape.inbred = 0;
    shape.animals = 1000;
    shape.language = LanguageGerman;
    const auto boughtIn = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(boughtIn);
    EXPECT_EQ(boughtIn->GetAnimalCount(), 1000);
    for (int animal = 0; animal < 1000; ++animal) {
        const PedigreeAnimal& a = boughtIn->GetAnimal(animal);
        if (a.sire >= 0) {
            // One founder parent is enough, whichever side it is on.
            EXPECT_TRUE(boughtIn->GetAnimal(a.sire).sire < 0 || boughtIn->GetAnimal(a.dam).sire < 0)
                << boughtIn->GetId(animal);
        }
    }
    // A founder shares no parent with its mate, so what this adds is that no founder is mated to
    // its own young.
    EXPECT_EQ(MatingsOf(*boughtIn).related, 0);

    shape.boughtInMates = false;
    const auto colony = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(colony);
    const Matings matings = MatingsOf(*colony);
    // Guards the ratio below against resting on a handful of pairs.
    EXPECT_GT(matings.all, 100);
    // Random pairs of one generation are siblings only by chance.
    EXPECT_GT(matings.related, 0);
    EXPECT_LT(matings.related * 10, matings.all);
}

TEST_F(RegisterGenerator, TheLivingShareIsTheLastAnimalsTheOthersMarkedDead) {
    RegisterShape shape;
    shape.animals = 500;
    shape.living = 0.2;
    const auto colony = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(colony);
    ASSERT_GE(colony->FindColumn(CRegister::ColumnStatus), 0);
    for (int animal = 0; animal < colony->GetAnimalCount(); ++animal) {
        // A fifth of 500 is 100, so animals 400 to 499 live and those before them are dead.
        EXPECT_EQ(colony->IsAlive(animal), animal >= 400) << animal;
    }
    shape.living = 1.0;
    const auto all = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(all);
    // When all animals live, the status column is left out altogether.
    EXPECT_EQ(all->FindColumn(CRegister::ColumnStatus), -1);
}
} // namespace
