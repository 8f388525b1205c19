#include "genetics/colourswatches.h"
#include "genetics/colourtable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class ColourSwatchesTest : public ::testing::Test {
protected:
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    std::span<const ColourSwatch> swatches = GetColourSwatches();

    // Every pattern of the colour has the pair at the locus.
    bool AllPatternsHave(int colour, int locus, const char* pattern) const {
        const AllelePair pair = colours.ParsePattern(pattern)[locus];
        for (const Genotype& genotype : colours.GetColour(colour).patterns) {
            if (genotype[locus] != pair) {
                return false;
            }
        }
        return true;
    }
};

int Channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

TEST_F(ColourSwatchesTest, CoverEveryColourWithNoTwoAlike) {
    ASSERT_EQ(swatches.size(), static_cast<std::size_t>(colours.GetColourCount()));
    for (std::size_t a = 0; a < swatches.size(); ++a) {
        EXPECT_LE(swatches[a].coat, 0xFFFFFFU) << a;
        for (std::size_t b = a + 1; b < swatches.size(); ++b) {
            // Coats a user can tell apart beside each other, whatever the eyes.
            int distance = 0;
            for (const int shift : {0, 8, 16}) {
                distance +=
                    std::abs(Channel(swatches[a].coat, shift) - Channel(swatches[b].coat, shift));
            }
            EXPECT_GE(distance, 12) << a << " and " << b;
        }
    }
}

TEST_F(ColourSwatchesTest, OnlyTheUndefinedColourIsHatchedAndTheFallBacksShowNoEyes) {
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        const ColourSwatch& swatch = swatches[static_cast<std::size_t>(colour)];
        EXPECT_EQ(swatch.hatched, colour == colours.GetUndefinedColour()) << colour;
        const bool fallBack =
            colour == colours.GetUndefinedColour() || colour == colours.GetUnknownColour();
        EXPECT_EQ(swatch.eyes == EyeColour::None, fallBack) << colour;
    }
    const std::uint32_t grey =
        swatches[static_cast<std::size_t>(colours.GetUndefinedColour())].coat;
    EXPECT_EQ(Channel(grey, 0), Channel(grey, 8));
    EXPECT_EQ(Channel(grey, 8), Channel(grey, 16));
}

// The eyes follow the genotypes: pink-eyed dilution (pp) and Himalayan (c(h)c(h)) give red
// eyes, ruby; the pink-eyed white alone has pink ones; every other colour has black eyes.
TEST_F(ColourSwatchesTest, EyesFollowTheColoursGenotypes) {
    const int pinkEyedWhite = colours.FindColour("Pink Eyed White (PEW)", LanguageEnglish);
    for (int colour = 0; colour < colours.GetUndefinedColour(); ++colour) {
        SCOPED_TRACE(colours.GetColour(colour).names[LanguageEnglish]);
        const bool red = AllPatternsHave(colour, 4, "-- -- -- -- pp") ||
                         AllPatternsHave(colour, 1, "-- c[h]c[h] -- -- --");
        const EyeColour expected = colour == pinkEyedWhite ? EyeColour::Pink
                                   : red                   ? EyeColour::Ruby
                                                           : EyeColour::Black;
        EXPECT_EQ(swatches[static_cast<std::size_t>(colour)].eyes, expected);
    }
}

// A few colours as the breed descriptions have them.
TEST_F(ColourSwatchesTest, NamedColoursLookAsDescribed) {
    auto swatch = [this](const char* name) {
        const int colour = colours.FindColour(name, LanguageEnglish);
        EXPECT_GE(colour, 0) << name;
        return swatches[static_cast<std::size_t>(colour)];
    };
    auto lightness = [](std::uint32_t rgb) {
        return Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0);
    };
    // Black is the darkest coat, the pink-eyed white pure white.
    for (const ColourSwatch& other : swatches) {
        EXPECT_LE(lightness(swatch("Black").coat), lightness(other.coat));
    }
    EXPECT_EQ(swatch("Pink Eyed White (PEW)").coat, 0xFFFFFFU);
    // Golden colours are warm: more red than blue.
    for (const char* warm : {"Golden Agouti", "Argente Golden", "Yellow Fox", "Nutmeg"}) {
        EXPECT_GT(Channel(swatch(warm).coat, 16), Channel(swatch(warm).coat, 0) + 40) << warm;
    }
    // Slate and Lilac are greys: no channel far from the others.
    for (const char* grey : {"Slate", "Lilac", "Dove"}) {
        const std::uint32_t coat = swatch(grey).coat;
        EXPECT_LT(std::abs(Channel(coat, 16) - Channel(coat, 0)), 24) << grey;
    }
}
} // namespace
