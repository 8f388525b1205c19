/*
 * Checks how CColourSpelling turns written colour names into colours. Find must give the colour
 * and the language of the name, or no colour at all; Suggest offers near names for a text that is
 * misspelt. Both tests are tables of cases, and a failure prints the written text.
 */
#include "registerfixture.h"

#include "register/colourspelling.h"

namespace {
using ColourSpelling = RegisterFixture;

TEST_F(ColourSpelling, TakesNamesAsBreedersWriteThemInEitherLanguage) {
    const CColourSpelling spelling(colours);
    struct Case {
        const char* written;
        const char* colour; // its English name in the table, empty for none
        std::optional<Language> language;
    };
    const std::optional<Language> de = LanguageGerman;
    const std::optional<Language> en = LanguageEnglish;
    // The empty optional has two uses: the name is the same in both languages, or no colour was
    // found and there is no language to report.
    const std::optional<Language> both;
    // Capitals, outer or repeated blanks and hyphens in place of blanks make no difference. A name
    // with an abbreviation in brackets is found by the whole, by the name alone or by the
    // abbreviation alone.
    const Case cases[] = {
        {"black", "Black", en},
        {"  BLACK\t", "Black", en},
        {"schwarz", "Black", de},
        {"Pink Eyed White", "Pink Eyed White (PEW)", en},
        {"pink-eyed  white", "Pink Eyed White (PEW)", en},
        {"PEW", "Pink Eyed White (PEW)", en},
        {"pink eyed white (pew)", "Pink Eyed White (PEW)", en},
        {"Dark Eyed Honey", "Dark Eyed Honey (DEH)", en},
        {"deh", "Dark Eyed Honey (DEH)", en},
        {"BEW", "Black Eyed White (BEW)", en},
        {"REW", "Ruby Eyed White (REW)", en},
        {"DTW", "Dark Tailed White (DTW)", en},
        {"Rotaugen-Wei\xC3\x9F", "Pink Eyed White (PEW)", de},
        {"ROTAUGEN WEI\xC3\x9F", "Pink Eyed White (PEW)", de},
        {"ALTWEI\xC3\x9F", "Ruby Eyed White (REW)", de},
        {"Hermelin", "Dark Tailed White (DTW)", de},
        {"Sapphire", "Sapphire [in between Lilac and Dove]", en},
        {"Burma", "Burmese", de},
        {"marder", "Burmese", de},
        {"Siam", "Siamese", de},
        {"Marder, hell", "Siamese", de},
        {"apricot", "Apricot", both},
        {"Colourpoint Agouti", "Colourpoint Agouti", both},
        {"? polar fox", "? Polar Fox", en},
        // The uncertain colours keep their whole names; their short forms are the others'.
        {"? Dark Eyed Honey", "", both},
        {"Blak", "", both},
        {"", "", both},
    };
    for (const Case& c : cases) {
        const CColourSpelling::Found found = spelling.Find(c.written);
        EXPECT_EQ(found.colour, colours.FindColour(c.colour, LanguageEnglish)) << c.written;
        EXPECT_EQ(found.language, found.colour < 0 ? both : c.language) << c.written;
    }
}

TEST_F(ColourSpelling, OffersTheNearestNamesForASlip) {
    const CColourSpelling spelling(colours);
    struct Case {
        const char* written;
        std::vector<std::string> offered;
    };
    // The lists are compared whole, so the order of the offered names counts. Names are offered
    // without their bracketed abbreviation, and a text that is near to no name gets an empty list.
    const Case cases[] = {
        {"Schwartz", {"Schwarz"}},
        {"Blak", {"Black"}},
        {"Balck", {"Black"}},
        {"Rotaugen Weiss", {"Rotaugen-Wei\xC3\x9F"}},
        {"Gold hell", {"Gold, hell"}},
        {"Dark Eyed White", {"Black Eyed White", "Pink Eyed White"}},
        {"xyz", {}},
        {"Zebra striped", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spelling.Suggest(c.written), c.offered) << c.written;
    }
}
} // namespace
