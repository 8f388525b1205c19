/*
 * Tests the listing of colours: its opening lines, the size of its sections, its languages and its
 * whole text against a golden file. Each test goes through Build, which selects the output
 * language, lets a temporary CColourList fill the fixture's listing and copies the lines out;
 * Section then cuts a single section from that copy. The language of the headings comes from
 * CTestStrings and that of the colour names from the settings, so the two can be chosen apart.
 */
#include "colourlist/colourlist.h"

#include "../support/teststrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
class ColourListTest : public ::testing::Test {
protected:
    // Settings and loci stand before colours, which takes both: members are built in the order
    // they are declared.
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CListing listing;

    std::vector<std::string> Build(Language uiLanguage, Language outputLanguage) {
        // Has to come before the list is built, as the names are written in the language selected
        // at that time.
        settings.SelectOutputLanguage(outputLanguage);
        const CTestStrings strings(uiLanguage);
        // The constructor does all the work and the object ends with this statement; what it wrote
        // stays in listing.
        CColourList{listing, loci, colours, strings};
        std::vector<std::string> lines;
        for (int line = 0; line < listing.GetLineCount(); ++line) {
            // Copied into strings, so the result does not depend on the listing, which the next
            // Build fills anew.
            lines.emplace_back(listing.GetLine(line));
        }
        return lines;
    }

    // The entry lines below the heading, up to the blank line that ends the section.
    static std::vector<std::string> Section(const std::vector<std::string>& lines,
                                            const std::string& heading) {
        std::vector<std::string> entries;
        auto line = std::find(lines.begin(), lines.end(), heading);
        EXPECT_NE(line, lines.end()) << heading;
        // If the heading was not found, the first half ends the test and line is not moved past
        // the end. Otherwise line goes on to the blank below the heading.
        if (line == lines.end() || ++line == lines.end()) {
            return entries;
        }
        EXPECT_EQ(*line, " ");
        // Starts behind that blank; without the step the loop would end at once and each section
        // would look empty.
        for (++line; line != lines.end() && *line != " "; ++line) {
            entries.push_back(*line);
        }
        return entries;
    }
};

TEST_F(ColourListTest, EnglishListBeginsWithTheTitleAndTheFirstKnownColours) {
    const std::vector<std::string> lines = Build(LanguageEnglish, LanguageEnglish);
    const std::vector<std::string> expected = {
        "Velmora - Colours Listing",
        " ",
        " ",
        "--- Known Colours: ---",
        " ",
        "    A- C-       E-       G- P-  Golden Agouti",
        "    A- CC       E-       G- pp  Argente Golden",
        "    A- C-       E-       gg P-  Grey Agouti",
        "    A- CC       E-       gg pp  Ivory Cream",
        "    A- CC       ee       G- P-  Dark Eyed Honey (DEH)",
        "    A- CC       ee[f]    G- P-  Dark Eyed Honey (DEH)",
    };
    // An ASSERT, since begin() + 11 would run past the end of a shorter list.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), expected);
}

TEST_F(ColourListTest, SectionsHoldEveryReachedColourOnceAndTheUnnamedGenotypes) {
    const std::vector<std::string> lines = Build(LanguageEnglish, LanguageEnglish);
    // The four sections below hold 42 + 4 + 7 + 263 = 316 of these lines as entries.
    EXPECT_EQ(lines.size(), 334U);
    EXPECT_EQ(Section(lines, "--- Known Colours: ---").size(), 42U);
    EXPECT_EQ(Section(lines, "--- Extended Colours: ---").size(), 4U);
    EXPECT_EQ(Section(lines, "--- Hypothetical Colours: ---").size(), 7U);
    const std::vector<std::string> unknown = Section(lines, "--- Unknown Colours: ---");
    ASSERT_EQ(unknown.size(), 263U);
    EXPECT_EQ(unknown.front(), "    AA CC       ee[f]    gg PP");
    EXPECT_EQ(lines.back(), " ");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("undefined colour"), std::string::npos);
        EXPECT_EQ(line.find("unknown colour"), std::string::npos);
    }
}

TEST_F(ColourListTest, WholeEnglishListMatchesTheGoldenFile) {
    const std::vector<std::string> lines = Build(LanguageEnglish, LanguageEnglish);
    std::ifstream golden(TAMRIK_SOURCE_DIR "/tests/golden/colourlist_en.txt");
    // Without this, a file that could not be opened would look like an empty list and fail as one
    // long difference.
    ASSERT_TRUE(golden);
    std::vector<std::string> expected;
    for (std::string line; std::getline(golden, line);) {
        expected.push_back(line);
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(ColourListTest, HeadingsFollowTheInterfaceAndNamesTheOutputLanguage) {
    // German headings over English names: the section sizes are those of the all-English list.
    const std::vector<std::string> germanUi = Build(LanguageGerman, LanguageEnglish);
    EXPECT_EQ(germanUi[0], "Velmora - Farbenliste");
    EXPECT_EQ(germanUi[3], "--- Bekannte Farben: ---");
    EXPECT_EQ(germanUi[5], "    A- C-       E-       G- P-  Golden Agouti");
    EXPECT_EQ(Section(germanUi, "--- Erweiterte Farbdefinitionen: ---").size(), 4U);
    EXPECT_EQ(Section(germanUi, "--- Hypothetische Farben: ---").size(), 7U);
    EXPECT_EQ(Section(germanUi, "--- Unbekannte Farben: ---").size(), 263U);

    const std::vector<std::string> englishUi = Build(LanguageEnglish, LanguageGerman);
    EXPECT_EQ(englishUi[0], "Velmora - Colours Listing");
    EXPECT_EQ(englishUi[3], "--- Known Colours: ---");
    // The same genotype at the same place as in the list above, now with its German name.
    EXPECT_EQ(englishUi[5], "    A- C-       E-       G- P-  Wildagouti");
    EXPECT_EQ(englishUi.size(), 334U);
}

TEST_F(ColourListTest, BuildingAgainReplacesThePreviousListing) {
    listing.AddLine("left over");
    Build(LanguageEnglish, LanguageEnglish);
    const std::vector<std::string> lines = Build(LanguageEnglish, LanguageEnglish);
    EXPECT_EQ(lines.size(), 334U);
    EXPECT_EQ(lines[0], "Velmora - Colours Listing");
}
} // namespace
