/*
 * Pins down the colour table as it stands before any cross: how its source rows are merged, how
 * pattern text becomes allele indexes, and how colours are found by name and sorted into
 * categories. The table is built from a locus table and the settings, and it goes on following the
 * settings' output language afterwards. Many expectations are fixed colour indexes, so adding or
 * moving a row of the table means changing them here and in the matching and cross tests.
 */
#include "genetics/colourtable.h"

#include <gtest/gtest.h>

namespace {
class ColourTableTest : public ::testing::Test {
protected:
    // Members are constructed in the order declared, so the settings and loci must stand before
    // the table that takes them.
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};

    Genotype Parse(const char* text) const { return colours.ParsePattern(text); }
};

TEST_F(ColourTableTest, MergesTheSourceRowsIntoFortyFourColours) {
    EXPECT_EQ(colours.GetColourCount(), 44);
    EXPECT_EQ(colours.GetUnknownColour(), 43);
    EXPECT_EQ(colours.GetUndefinedColour(), 42);
    int patterns = 0;
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        // The last index is inclusive, hence the + 1: colour 22 with last index 3 adds four
        // patterns.
        patterns += colours.GetLastPatternIndex(colour) + 1;
    }
    EXPECT_EQ(patterns, 55);
}

TEST_F(ColourTableTest, MergedColoursKeepTheirRowsInSourceOrder) {
    EXPECT_EQ(colours.GetLastPatternIndex(0), 0);
    EXPECT_EQ(colours.GetLastPatternIndex(1), 2);
    EXPECT_EQ(colours.GetLastPatternIndex(3), 2);
    EXPECT_EQ(colours.GetLastPatternIndex(9), 1);
    const ColourDef& ruby = colours.GetColour(22);
    ASSERT_EQ(colours.GetLastPatternIndex(22), 3);
    EXPECT_EQ(ruby.patterns[0], Parse("aa CC E- gg pp"));
    EXPECT_EQ(ruby.patterns[1], Parse("aa CC ee gg pp"));
    EXPECT_EQ(ruby.patterns[2], Parse("aa Cc[b] E- gg pp"));
    EXPECT_EQ(ruby.patterns[3], Parse("aa Cc[h] E- gg pp"));
    // the merged row's English name is dropped, the first row's kept
    EXPECT_EQ(ruby.names[LanguageEnglish], "Ruby Eyed White (REW)");
    EXPECT_EQ(colours.GetColour(1).names[LanguageGerman], "Schwarzaugen-Weiß");
}

TEST_F(ColourTableTest, ParsesPatternsInWrittenOrder) {
    // Numbers are allele indexes within their locus, so 2 means open at A but c[h] at C, where
    // open is 3. The sixth pair is the spotting, {1, 1} when the text leaves it out.
    const Genotype a = {{{0, 2}, {0, 2}, {1, 1}, {0, 2}, {1, 1}, {1, 1}}};
    EXPECT_EQ(Parse("A- Cc[h] ee G- pp"), a);
    const Genotype b = {{{2, 2}, {1, 1}, {2, 2}, {2, 2}, {0, 0}, {1, 1}}};
    EXPECT_EQ(Parse("-- c[b]c[b] e[f]e[f] -- PP"), b);
    // A wholly open spotting part reads as {2, 1}, not {2, 2}.
    const Genotype open = {{{2, 2}, {3, 3}, {3, 3}, {2, 2}, {2, 2}, {2, 1}}};
    EXPECT_EQ(Parse("-- -- -- -- -- -- --"), open);
    EXPECT_EQ(Parse("aa C- E- G- P-")[1], (AllelePair{0, 3}));
    EXPECT_EQ(Parse("aa c[b]c[h] E- G- P-")[1], (AllelePair{1, 2}));
}

TEST_F(ColourTableTest, ParsesTheSpottingPart) {
    // Unlike the colour loci, spotting does not keep the written order: spSp gives the same {0, 1}
    // as Spsp[+], and sp- the same {2, 1} as -sp[+]. An open allele beside Sp is read as sp[+].
    const std::pair<const char*, AllelePair> cases[] = {
        {"AA CC EE GG PP", {1, 1}},      {"AA CC EE GG PP Spsp[+]", {0, 1}},
        {"AA CC EE GG PP -Sp", {0, 1}},  {"AA CC EE GG PP -sp[+]", {2, 1}},
        {"AA CC EE GG PP spSp", {0, 1}}, {"AA CC EE GG PP spsp[+]", {1, 1}},
        {"AA CC EE GG PP sp-", {2, 1}},
    };
    for (const auto& [text, spotting] : cases) {
        EXPECT_EQ(Parse(text)[kSpottingLocus], spotting) << text;
    }
}

TEST_F(ColourTableTest, LookupAlleleNeverFails) {
    EXPECT_EQ(colours.LookupAllele("c[h]", 1), 2);
    EXPECT_EQ(colours.LookupAllele("-", 1), 3);
    // Unknown text gives 0, which is also the index of the first allele, so the result alone does
    // not tell the two apart.
    EXPECT_EQ(colours.LookupAllele("x", 1), 0);
}

TEST_F(ColourTableTest, FindsColoursByExactName) {
    EXPECT_EQ(colours.FindColour("Golden Agouti", LanguageEnglish), 5);
    EXPECT_EQ(colours.FindColour("Wildagouti", LanguageGerman), 5);
    EXPECT_EQ(colours.FindColour("Golden Agouti", LanguageGerman), -1);
    EXPECT_EQ(colours.FindColour("golden agouti", LanguageEnglish), -1);
    EXPECT_EQ(colours.FindColour("Schimmel", LanguageEnglish), 0);
    // follows the output language of the settings
    EXPECT_EQ(colours.FindColourByName("Wildagouti"), 5);
    EXPECT_EQ(colours.GetColourName(19), "Schwarz");
    // The switch takes effect on the existing table: the German name is no longer found and colour
    // 19 changes from Schwarz to Black.
    settings.SelectOutputLanguage(LanguageEnglish);
    EXPECT_EQ(colours.FindColourByName("Wildagouti"), -1);
    EXPECT_EQ(colours.GetColourName(19), "Black");
}

TEST_F(ColourTableTest, CategoriesFollowTheNamesInBothLanguages) {
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        settings.SelectOutputLanguage(language);
        for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
            int expected = 1;
            if (colour == 43) {
                expected = 4;
            } else if (colour == 31 || colour == 36 || colour == 37 || colour == 41) {
                // Colours 36 and 37 also lie in the range 32 to 40 below, so they have to be
                // picked out first. Whatever no branch names, the undefined colour 42 included,
                // stays in category 1.
                expected = 2;
            } else if (colour >= 32 && colour <= 40) {
                expected = 3;
            }
            EXPECT_EQ(colours.GetColourCategory(colour), expected)
                << "colour " << colour << " language " << language;
        }
    }
}

// An unused table has no leftovers: no order, no weights and no combinations until a cross fills
// them in.
TEST_F(ColourTableTest, ResultsStartEmpty) {
    EXPECT_EQ(colours.GetCombinationCount(), 0);
    EXPECT_TRUE(colours.GetOrder().empty());
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        EXPECT_EQ(colours.GetColour(colour).weight, 0);
        EXPECT_TRUE(colours.GetColour(colour).combinations.empty());
    }
}
} // namespace
