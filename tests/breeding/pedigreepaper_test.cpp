/*
 * Checks the contents of a CPedigreePaper: the tree of ancestor boxes, the breeder's own columns
 * and the genetic figures. The fixture reads its register and answers the inference before each
 * test, and the tests then make papers of single animals from it. Most ids in that register spell
 * the path to the ancestor, so the expected box can be worked out from its number alone. The last
 * test reads a smaller register of its own.
 */
#include "breeding/pedigreepaper.h"
#include "paperfixture.h"

namespace {
using PedigreePaper = PaperFixture;

// Box i's sire is box 2i + 1 and its dam 2i + 2: the place names spell that path.
TEST_F(PedigreePaper, PutsEveryAncestorInItsPlace) {
    const CPedigreePaper paper = Paper("x");
    const std::vector<CPedigreePaper::Box>& boxes = paper.GetBoxes();
    // The animal and four full generations: 1 + 2 + 4 + 8 + 16 = 31.
    ASSERT_EQ(boxes.size(), 31u);
    const auto pathOf = [](std::size_t box) {
        std::string path;
        // Climbs from the box to the animal, so letters go in at the front. Box 10 gives d, then
        // box 4 gives d and box 1 gives s: "sdd".
        for (; box > 0; box = (box - 1) / 2) {
            path.insert(path.begin(), box % 2 == 1 ? 's' : 'd');
        }
        return path;
    };
    int known = 0;
    for (std::size_t box = 1; box < boxes.size(); ++box) {
        const int animal = colony->FindAnimal(pathOf(box));
        EXPECT_EQ(boxes[box].animal, animal) << pathOf(box);
        if (animal >= 0) {
            EXPECT_EQ(boxes[box].id, pathOf(box));
            ++known;
        } else {
            EXPECT_TRUE(boxes[box].id.empty());
        }
    }
    // Two parents, four grandparents and six of the eight great-grandparents; the fourth
    // generation is wholly unknown.
    EXPECT_EQ(known, 12);
    EXPECT_EQ(boxes[0].id, "x");
    // A colour not recorded stays empty; a recorded genotype is shown as written.
    EXPECT_TRUE(boxes[6].colour.empty()) << boxes[6].id;
    EXPECT_EQ(boxes[10].genotype, "Aa CC EE GG pp");
    EXPECT_EQ(boxes[10].colour, "Argente Golden");
}

TEST_F(PedigreePaper, ThreeGenerationsStopAtTheGreatGrandparents) {
    const CPedigreePaper paper = Paper("x", 3);
    EXPECT_EQ(paper.GetGenerations(), 3);
    EXPECT_EQ(paper.GetBoxes().size(), 15u);
    EXPECT_EQ(paper.GetBoxes()[14].animal, -1); // the dam's dam's dam
    EXPECT_EQ(paper.GetBoxes()[7].id, "sss");
}

TEST_F(PedigreePaper, AFounderHasOnlyUnknownAncestors) {
    const CPedigreePaper paper = Paper("sss");
    for (std::size_t box = 1; box < paper.GetBoxes().size(); ++box) {
        EXPECT_EQ(paper.GetBoxes()[box].animal, -1);
    }
    EXPECT_EQ(paper.GetInbreeding(), 0);
}

TEST_F(PedigreePaper, ShowsTheBreedersColumnsAndTheGenetics) {
    const CPedigreePaper paper = Paper("x");
    // The notes column is filled for x too, but is not among the default columns.
    ASSERT_EQ(paper.GetFields().size(), 2u);
    EXPECT_EQ(paper.GetFields()[0].name, "name");
    EXPECT_EQ(paper.GetFields()[0].value, "Blacky");
    EXPECT_EQ(paper.GetFields()[1].name, "born");
    EXPECT_EQ(paper.GetSex(), "male");
    // The same answer the colony's inference gives for the animal.
    const CAnimalPosterior posterior = inference->GetPosterior(colony->FindAnimal("x"));
    // Sizes have to agree first, as the loop indexes both lists together.
    ASSERT_EQ(paper.GetCarried().size(), posterior.GetCarried().size());
    for (std::size_t at = 0; at < paper.GetCarried().size(); ++at) {
        EXPECT_EQ(paper.GetCarried()[at].probability, posterior.GetCarried()[at].probability);
    }
    EXPECT_EQ(paper.GetLikelyChance(), posterior.GetGenotypes().front().probability);
    EXPECT_FALSE(paper.GetLikelyGenotype().empty());
}

// A young of half siblings (sharing their sire) is inbred by 1/8.
TEST_F(PedigreePaper, GivesWrightsInbreeding) {
    const auto halfSiblings = Read("id,sex,colour,sire,dam\n"
                                   "a,m,Black,,\nb,f,Black,,\nc,f,Black,,\n"
                                   "s,m,Black,a,b\nd,f,Black,a,c\ny,f,Black,s,d\n");
    ASSERT_TRUE(halfSiblings);
    const CColonyInference answer(space, colours, halfSiblings->GetPedigree());
    // The empty list asks for no columns of the breeder's.
    const CPedigreePaper paper(*halfSiblings, answer, colours, LanguageGerman,
                               halfSiblings->FindAnimal("y"), 3, {});
    EXPECT_EQ(paper.GetInbreeding(), mpq_class(1, 8));
    EXPECT_EQ(paper.GetSex(), "weiblich");
    EXPECT_EQ(paper.GetBoxes()[0].colour, "Schwarz");
}
} // namespace
