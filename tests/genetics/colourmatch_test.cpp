/*
 * Checks how a genotype is matched to a colour of the table and to one of that colour's patterns.
 * Hand-picked genotypes fix the single rules: table order decides, open alleles are covered only
 * by open ones, and a genotype no ordinary colour covers is either unknown or undefined. The last
 * test then compares MatchGenotype with a plain scan built from PatternMatches and IsDetermined,
 * so those two must be right for its result to mean anything.
 */
#include "modelfixture.h"

#include <functional>

namespace {
using ColourMatchTest = ModelTest;

TEST_F(ColourMatchTest, NamesGenotypesByTheFirstCoveringColour) {
    // An open C is enough beside PP (colour 5) but not beside pp, where the result is 42, the
    // undefined colour.
    const std::pair<const char*, int> cases[] = {
        {"AA CC ee GG PP", 9}, // not 31: the first colour wins
        {"AA CC ee[f] gg PP", 43}, {"-- CC EE GG PP", 42},       {"AA C- EE GG pp", 42},
        {"AA C- EE GG PP", 5},     {"-- CC e[f]e[f] GG PP", 0},  {"aA CC EE GG PP", 5},
        {"aa CC EE GG PP", 19},    {"AA c[h]c[b] EE GG PP", 18}, {"AA -C EE GG pp", 42},
        {"AA CC EE GG -p", 42},    {"-a CC EE GG PP", 42},
    };
    for (const auto& [text, colour] : cases) {
        EXPECT_EQ(colours.MatchColour(G(text)), colour) << text;
    }
}

TEST_F(ColourMatchTest, NamedPatternAllelesNeverCoverOpenOnes) {
    EXPECT_FALSE(colours.PatternMatches(G("A- C- E- G- P-"), G("-- CC EE GG PP")));
    EXPECT_TRUE(colours.PatternMatches(G("A- C- E- G- P-"), G("A- C- E- G- P-")));
    // The order within a pair does not matter: Cc[h] covers c[h]C. It does not cover CC, because
    // the named c[h] has to be present.
    EXPECT_TRUE(colours.PatternMatches(G("aa Cc[h] E- gg pp"), G("aa c[h]C EE gg pp")));
    EXPECT_FALSE(colours.PatternMatches(G("aa Cc[h] E- gg pp"), G("aa CC EE gg pp")));
}

TEST_F(ColourMatchTest, DeterminedMeansEveryLocusShowsAndPinkEyedHasItsC) {
    EXPECT_TRUE(colours.IsDetermined(G("AA CC ee[f] gg PP")));
    EXPECT_TRUE(colours.IsDetermined(G("A- C- E- G- P-")));
    // The open allele beside a could still be A, so the locus does not show yet.
    EXPECT_FALSE(colours.IsDetermined(G("-a CC EE GG PP")));
    EXPECT_FALSE(colours.IsDetermined(G("AA C- EE GG pp")));
    EXPECT_TRUE(colours.IsDetermined(G("AA CC EE GG pp")));
}

TEST_F(ColourMatchTest, EveryColourButTheLastMatchesItsOwnPatterns) {
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        const ColourDef& def = colours.GetColour(colour);
        for (int pattern = 0; pattern <= colours.GetLastPatternIndex(colour); ++pattern) {
            const ColourMatch match = colours.MatchGenotype(def.patterns[pattern]);
            // The undefined colour stands before the unknown one in the table and takes this
            // pattern, which is not determined.
            if (colour == colours.GetUnknownColour()) {
                EXPECT_EQ(match.colour, 42);
            } else {
                EXPECT_EQ(match.colour, colour) << Text(def.patterns[pattern]);
                EXPECT_EQ(match.pattern, pattern) << Text(def.patterns[pattern]);
            }
        }
    }
}
// The tabled matching agrees with trying every pattern in table order, for every genotype
// over the colour loci, written in either order and with open alleles.
TEST_F(ColourMatchTest, IndexAgreesWithTryingEveryPatternInOrder) {
    const auto reference = [this](const Genotype& genotype) {
        for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
            for (int index = 0; index <= colours.GetLastPatternIndex(colour); ++index) {
                if (!colours.PatternMatches(colours.GetColour(colour).patterns[index], genotype)) {
                    continue;
                }
                // An ordinary colour ends the scan at once. Reaching the undefined colour means
                // none covered the genotype, and IsDetermined then chooses between unknown and
                // undefined, both with pattern 0.
                if (colour != colours.GetUndefinedColour()) {
                    return ColourMatch{colour, index};
                }
                return ColourMatch{colours.IsDetermined(genotype) ? colours.GetUnknownColour()
                                                                  : colours.GetUndefinedColour(),
                                   0};
            }
        }
        return ColourMatch{};
    };
    Genotype genotype{};
    genotype[kSpottingLocus] = {1, 1};
    int checked = 0;
    // All levels share one genotype. Each sets its own locus before going deeper, so nothing has
    // to be restored. A failed ASSERT leaves only the innermost call, and the walk goes on.
    const std::function<void(int)> every = [&](int locus) {
        if (locus == kColourLocusCount) {
            const ColourMatch expected = reference(genotype);
            const ColourMatch match = colours.MatchGenotype(genotype);
            ASSERT_EQ(match.colour, expected.colour) << Text(genotype);
            ASSERT_EQ(match.pattern, expected.pattern) << Text(genotype);
            ++checked;
            return;
        }
        const int open = loci.GetLocus(locus).openAllele;
        for (int first = 0; first <= open; ++first) {
            for (int second = 0; second <= open; ++second) {
                genotype[locus] = {first, second};
                every(locus + 1);
            }
        }
    };
    every(0);
    // Counting the open allele, three loci have 3 alleles and two have 4, giving 3 * 3 or 4 * 4
    // ordered pairs each, 186624 genotypes in all. A walk that skipped some would fail here.
    EXPECT_EQ(checked, 9 * 16 * 16 * 9 * 9);
}
} // namespace
