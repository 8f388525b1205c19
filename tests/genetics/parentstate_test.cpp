/*
 * Follows the genotypes and matched colours of the two parents through button clicks, colour
 * choices, pattern steps and normalising. The fixture gives each of its tests new objects with
 * both parents preset to colour 5, so a test sets up only what differs. Clicks are made by asking
 * GetRadioIds for a control id and passing it to SelectRadio, which stores the allele and matches
 * the colour again. Expected genotypes are written as pattern text and parsed by the colour table.
 */
#include "modelfixture.h"

namespace {
using ParentStateTest = ModelTest;

TEST_F(ParentStateTest, PresetsBothParentsToGoldenAgouti) {
    for (int parent = 0; parent < 2; ++parent) {
        EXPECT_EQ(parents.GetGenotype(parent), G("A- C- E- G- P-"));
        EXPECT_EQ(parents.GetParentColour(parent), 5);
    }
    // The radio ids of the two parents differ by 100, but these do not, so one cannot be computed
    // from the other that way.
    EXPECT_EQ(parents.GetComboId(0), 1042);
    EXPECT_EQ(parents.GetComboId(1), 1136);
}

TEST(ParentStatePreset, HomozygousButtonsMakeThePresetHomozygous) {
    CListing listing;
    CSettings settings(800, 600);
    // Has to come before the model is constructed, because the preset is made during construction.
    // That is why this test does without the fixture. Only parent 1 is affected, and its colour
    // remains 5.
    settings.SetHomozygousButton(1, 1);
    const CModel model(listing, settings);
    const CParentState& parents = model.theParentState;
    const Genotype homozygous = model.theColourTable.ParsePattern("AA CC EE GG PP");
    EXPECT_EQ(parents.GetGenotype(0), model.theColourTable.ParsePattern("A- C- E- G- P-"));
    EXPECT_EQ(parents.GetGenotype(1), homozygous);
    EXPECT_EQ(parents.GetParentColour(1), 5);
}

TEST_F(ParentStateTest, RadioIdsFollowTheButtonNumbering) {
    struct Case {
        int locus, allele, first, second;
    };
    // Numbers run on through the loci, with two columns of openAllele + 1 buttons each. Locus 0
    // takes 0 to 5; locus 1 starts at 6 and has four buttons a column, so allele 3 is 6 + 3 = 9
    // and 9 + 4 = 13. Spotting has a single column in reverse order, with allele 1 at 34 and
    // allele 0 at 35, hence equal ids for both columns.
    const Case cases[] = {
        {0, 0, 0, 3},   {0, 2, 2, 5},   {1, 0, 6, 10},  {1, 3, 9, 13},  {2, 2, 16, 20},
        {3, 1, 23, 26}, {4, 0, 28, 31}, {4, 2, 30, 33}, {5, 1, 34, 34}, {5, 0, 35, 35},
    };
    for (const Case& c : cases) {
        const RadioIds p1 = parents.GetRadioIds(0, c.locus, c.allele);
        const RadioIds p2 = parents.GetRadioIds(1, c.locus, c.allele);
        EXPECT_EQ(p1.firstColumn, 1000 + c.first) << c.locus << "/" << c.allele;
        EXPECT_EQ(p1.secondColumn, 1000 + c.second) << c.locus << "/" << c.allele;
        EXPECT_EQ(p2.firstColumn, 1100 + c.first) << c.locus << "/" << c.allele;
        EXPECT_EQ(p2.secondColumn, 1100 + c.second) << c.locus << "/" << c.allele;
    }
}

TEST_F(ParentStateTest, EveryButtonStoresItsAlleleInItsSlot) {
    for (int locus = 0; locus < kLocusCount; ++locus) {
        // Spotting has no button for the open allele, so its loop ends at allele 1.
        const int alleles = locus == kSpottingLocus ? 2 : loci.GetLocus(locus).openAllele + 1;
        for (int allele = 0; allele < alleles; ++allele) {
            const RadioIds ids = parents.GetRadioIds(0, locus, allele);
            parents.SelectRadio(0, ids.firstColumn);
            EXPECT_EQ(parents.GetPair(0, locus).first, allele) << locus << "/" << allele;
            // Both spotting ids name the same button, which sets the first allele; there is no
            // button for the second.
            if (locus != kSpottingLocus) {
                parents.SelectRadio(0, ids.secondColumn);
                EXPECT_EQ(parents.GetPair(0, locus).second, allele) << locus << "/" << allele;
            }
        }
    }
}

TEST_F(ParentStateTest, SelectRadioReportsOnlyAChangedColour) {
    // the button already shown changes nothing
    EXPECT_EQ(parents.SelectRadio(0, parents.GetRadioIds(0, 0, 0).firstColumn), -1);
    // A- to aA: still Golden Agouti
    EXPECT_EQ(parents.SelectRadio(0, parents.GetRadioIds(0, 0, 1).secondColumn), -1);
    EXPECT_EQ(parents.GetPair(0, 0), (AllelePair{0, 1}));
    // aa: Black
    EXPECT_EQ(parents.SelectRadio(0, parents.GetRadioIds(0, 0, 1).firstColumn), 19);
    EXPECT_EQ(parents.GetParentColour(0), 19);
    // spotting changes the pair but never the colour
    EXPECT_EQ(parents.SelectRadio(0, parents.GetRadioIds(0, 5, 0).firstColumn), -1);
    // The second allele keeps its preset 1, so the button gives Spsp[+].
    EXPECT_EQ(parents.GetPair(0, 5), (AllelePair{0, 1}));
    EXPECT_EQ(parents.GetGenotype(1), G("A- C- E- G- P-")); // the other parent untouched
}

TEST_F(ParentStateTest, UnknownColourRematchesToUndefinedOnTheNextClick) {
    // Without the homozygous flag the index is stored unmatched, and 43 opens all loci. The click
    // then forces a match of A- with the rest open, which ends at 42.
    EXPECT_EQ(parents.SetParentColour(0, 43, false), 43);
    EXPECT_EQ(parents.GetGenotype(0), G("-- -- -- -- -- -- --"));
    EXPECT_EQ(parents.SelectRadio(0, parents.GetRadioIds(0, 0, 0).firstColumn), 42);
}

TEST_F(ParentStateTest, SetParentColourHomozygousRematches) {
    // Pink Eyed White's first pattern made homozygous: -- c[b]c[b] -- -- pp stays open
    // where the pattern has "--", so the colour is matched again
    EXPECT_EQ(parents.SetParentColour(0, 3, true), 3);
    // The homozygous flag brings on a match at once, so 43 does not survive even until the next
    // click.
    EXPECT_EQ(parents.SetParentColour(0, 43, true), 42);
    EXPECT_EQ(parents.SetParentColour(1, 9, true), 9);
    EXPECT_EQ(parents.GetGenotype(1), G("AA CC ee GG PP"));
}

TEST_F(ParentStateTest, NextPatternStepsAndWraps) {
    parents.SetParentColour(0, 22, false);
    EXPECT_EQ(parents.GetGenotype(0), G("aa CC E- gg pp"));
    // The last index is 3, so the colour has four patterns. Choosing the colour shows pattern 0,
    // and the steps below go through 1, 2 and 3 and back to 0.
    EXPECT_EQ(parents.GetLastPatternIndex(0), 3);
    const char* const expected[] = {"aa CC ee gg pp", "aa Cc[b] E- gg pp", "aa Cc[h] E- gg pp",
                                    "aa CC E- gg pp"};
    for (const char* text : expected) {
        parents.NextPattern(0, false);
        EXPECT_EQ(parents.GetGenotype(0), G(text));
        EXPECT_EQ(parents.GetParentColour(0), 22);
    }
    parents.NextPattern(0, true);
    EXPECT_EQ(parents.GetGenotype(0), G("aa CC ee gg pp"));

    parents.SetParentColour(0, 0, false); // a single pattern: nothing happens
    parents.NextPattern(0, false);
    EXPECT_EQ(parents.GetGenotype(0), G("-- C- e[f]e[f] G- P-"));
}

TEST_F(ParentStateTest, NextPatternContinuesFromTheOldIndex) {
    // Choosing a colour shows its pattern 0 but does not reset the stepping index. The index goes
    // to 2 here, wraps to 0 under colour 1, steps to 1, and after the return to colour 22 moves on
    // to 2 rather than 1.
    parents.SetParentColour(0, 22, false);
    parents.NextPattern(0, false);
    parents.NextPattern(0, false); // pattern 2 of colour 22
    parents.SetParentColour(0, 1, false);
    parents.NextPattern(0, false); // 2 is colour 1's last index: wraps to 0
    EXPECT_EQ(parents.GetGenotype(0), G("-- CC e[f]e[f] gg PP"));
    parents.NextPattern(0, false);
    parents.SetParentColour(0, 22, false);
    parents.NextPattern(0, false); // from 1 on to 2
    EXPECT_EQ(parents.GetGenotype(0), G("aa Cc[b] E- gg pp"));
}

TEST_F(ParentStateTest, ApplyMatchedPatternTakesThePatternKeepingSpotting) {
    parents.SelectRadio(0, parents.GetRadioIds(0, 5, 0).firstColumn); // spotted
    for (const int allele : {1, 1}) {
        parents.SelectRadio(0, parents.GetRadioIds(0, 0, allele).firstColumn);
        parents.SelectRadio(0, parents.GetRadioIds(0, 0, allele).secondColumn);
    }
    parents.SelectRadio(0, parents.GetRadioIds(0, 1, 1).secondColumn); // aa Cc[b] E- G- P-
    // The matched pattern has C-, so the entered c[b] is lost to the open allele, while Spsp[+] is
    // kept although the pattern does not contain it.
    EXPECT_EQ(parents.ApplyMatchedPattern(0), 19);
    EXPECT_EQ(parents.GetGenotype(0), G("aa C- E- G- P- Spsp[+]"));

    // These steps leave the stepping index at 2. The pattern applied at the end is still the one
    // that matches the genotype of colour 5.
    parents.SetParentColour(0, 22, false);
    parents.NextPattern(0, false);
    parents.NextPattern(0, false);
    parents.SetParentColour(0, 5, true); // the pattern's spotting too: AA CC EE GG PP sp[+]sp[+]
    EXPECT_EQ(parents.GetGenotype(0), G("AA CC EE GG PP"));
    EXPECT_EQ(parents.ApplyMatchedPattern(0), 5);
    EXPECT_EQ(parents.GetGenotype(0), G("A- C- E- G- P-"));
}

TEST_F(ParentStateTest, ApplyMatchedPatternOfAFallbackOpensEveryLocus) {
    parents.SetParentColour(0, 43, false);
    parents.SelectRadio(0, parents.GetRadioIds(0, 0, 0).firstColumn); // A- -- -- -- --
    // 42 has no pattern of its own to apply, so even the A just entered is replaced by the open
    // allele.
    EXPECT_EQ(parents.ApplyMatchedPattern(0), 42);
    EXPECT_EQ(parents.GetGenotype(0), G("-- -- -- -- -- -- --"));
}

TEST_F(ParentStateTest, MakeHomozygousFillsOpenAlleles) {
    EXPECT_EQ(parents.MakeHomozygous(0), -1); // AA CC EE GG PP is still Golden Agouti
    EXPECT_EQ(parents.GetGenotype(0), G("AA CC EE GG PP"));
    parents.SetParentColour(1, 3, false);                              // -- c[b]c[b] -- -- pp
    parents.SelectRadio(1, parents.GetRadioIds(1, 0, 1).secondColumn); // -a
    // -a becomes aa because a is the known partner. Locus 2 is open on both sides and stays {3,
    // 3}, and the colour remains 3, hence -1.
    EXPECT_EQ(parents.MakeHomozygous(1), -1);
    EXPECT_EQ(parents.GetPair(1, 0), (AllelePair{1, 1}));
    EXPECT_EQ(parents.GetPair(1, 2), (AllelePair{3, 3}));
}

TEST_F(ParentStateTest, CalculateNormalisesACopyAndLeavesTheEntries) {
    parents.SelectRadio(0, parents.GetRadioIds(0, 0, 1).firstColumn); // a-
    const ParentGenotypes normalised = parents.NormalisedParents();
    // The open allele moves ahead of the recessive one in the returned copy. The stored pair must
    // keep the order of the clicks, since the buttons of each column stand for one slot.
    EXPECT_EQ(normalised[0][0], (AllelePair{2, 1}));
    parents.Calculate();
    EXPECT_EQ(parents.GetPair(0, 0), (AllelePair{1, 2}));
    // The fixture's colour table belongs to the same model, so the result of Calculate can be seen
    // here.
    EXPECT_GT(colours.GetCombinationCount(), 0);
}
} // namespace
