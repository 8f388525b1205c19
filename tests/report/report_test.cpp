/*
 * Checks the text report that a calculation leaves in the listing. Cross sets the language and
 * both parents and runs the calculation; the tests then find a heading with Find and compare the
 * lines after it, taken with Lines, with golden files or with text built in place. The worst case
 * rebuilds its distribution section from the model's own tables, so that the report and the
 * figures behind it are checked against each other. The last test makes sure that names and report
 * can be saved without replacements.
 */
#include "report/report.h"

#include "genetics/model.h"
#include "report/windows1252.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

namespace {
// A missing file fails the test but does not stop it; the result is then empty. Lines are split at
// the line feed, so a golden file must not have CR LF ends where the platform does not translate
// them.
std::vector<std::string> Golden(const std::string& name) {
    std::ifstream in(std::string(TAMRIK_SOURCE_DIR) + "/tests/golden/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ReportTest : public ::testing::Test {
protected:
    // Spotting as Sp (index 0), sp[+] (1) or open (2) pairs.
    static constexpr AllelePair kSpotted{0, 1};
    // Both alleles are sp[+], so a parent is unspotted unless a test says otherwise.
    static constexpr AllelePair kPlain{1, 1};

    // The pattern gives the five colour loci; the spotting pair is set afterwards and overrides
    // whatever parsing left there.
    Genotype G(const std::string& pattern, AllelePair spotting = kPlain) const {
        Genotype genotype = model.theColourTable.ParsePattern(pattern);
        genotype[kSpottingLocus] = spotting;
        return genotype;
    }

    // Calculate comes last because it works from the language and the two genotypes set before it.
    void Cross(const Genotype& parent1, const Genotype& parent2, Language language) {
        settings.SelectOutputLanguage(language);
        model.theParentState.SetGenotype(0, parent1);
        model.theParentState.SetGenotype(1, parent2);
        model.theParentState.Calculate();
    }

    // A negative count means up to the end. A range that runs past the end is cut short, so a
    // report with too few lines fails the comparison instead of being read out of bounds.
    std::vector<std::string> Lines(int from = 0, int count = -1) const {
        const int end = count < 0 ? listing.GetLineCount() : from + count;
        std::vector<std::string> lines;
        for (int i = from; i < end && i < listing.GetLineCount(); ++i) {
            lines.emplace_back(listing.GetLine(i));
        }
        return lines;
    }

    // Compares whole lines, including trailing blanks, and gives the first match or -1. Callers
    // that add an offset to the result must check it first.
    int Find(const std::string& line) const {
        for (int i = 0; i < listing.GetLineCount(); ++i) {
            if (listing.GetLine(i) == line) {
                return i;
            }
        }
        return -1;
    }

    // The model is built from the listing and the settings, so both must be declared before it:
    // members are constructed in the order of declaration.
    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
};

TEST_F(ReportTest, WholeReportOfTheDihybridCross) {
    // Both languages run on the same model, so the German report must also leave nothing of the
    // English one behind.
    for (const auto& [language, golden] : {std::pair{LanguageEnglish, "cross_AaCCEEGgPP_en.txt"},
                                           std::pair{LanguageGerman, "cross_AaCCEEGgPP_de.txt"}}) {
        Cross(G("Aa CC EE Gg PP"), G("Aa CC EE Gg PP"), language);
        EXPECT_EQ(Lines(), Golden(golden)) << golden;
    }
}

TEST_F(ReportTest, HeaderAndParentsWithOneSpottedParent) {
    for (const auto& [language, golden] : {std::pair{LanguageEnglish, "spotted_parents_en.txt"},
                                           std::pair{LanguageGerman, "spotted_parents_de.txt"}}) {
        Cross(G("Aa CC EE GG PP", kSpotted), G("aa CC EE GG PP"), language);
        const std::vector<std::string> expected = Golden(golden);
        const int count = static_cast<int>(expected.size());
        EXPECT_EQ(Lines(0, count), expected) << golden;
        // Two blank lines and the rule must follow directly, which shows that the section ends
        // where the golden file does.
        EXPECT_EQ(Lines(count, 3), (std::vector<std::string>{" ", " ", std::string(76, '/')}));
    }
}

TEST_F(ReportTest, PerLocusSectionOfFourPairs) {
    Cross(G("Aa Cc[b] EE Gg PP"), G("Aa Cc[h] Ee gg Pp"), LanguageEnglish);
    const int heading = Find("/// Probabilities at the different loci:");
    ASSERT_GE(heading, 0);
    const std::vector<std::string> expected = Golden("locus_section.txt");
    // The comparison starts two lines below the heading, with the blank line there. The three
    // extra lines are that one and the two blanks that close the section, so a missing or surplus
    // row shows.
    EXPECT_EQ(Lines(heading + 2, static_cast<int>(expected.size()) + 3), [&] {
        std::vector<std::string> lines{" "};
        lines.insert(lines.end(), expected.begin(), expected.end());
        lines.insert(lines.end(), {" ", " "});
        return lines;
    }());
}

TEST_F(ReportTest, HomozygousParentsGiveOneLocusRow) {
    // AA and aa can give only Aa, and the other loci are equal and homozygous, so each locus has
    // one pair with probability 1.00 and there is one combination in all.
    Cross(G("AA CC EE GG PP"), G("aa CC EE GG PP"), LanguageEnglish);
    const int heading = Find("/// Probabilities at the different loci:");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(Lines(heading + 4, 3),
              (std::vector<std::string>{"    1.00 Aa  1.00 CC        1.00 EE        1.00 GG  "
                                        "1.00 PP  1.00 sp[+]sp[+]  ",
                                        " ", " "}));
    EXPECT_GE(Find("/// Probabilities of the 1 colour(s):"), 0);
    EXPECT_GE(Find("    1.0000  Aa CC       EE       GG PP  Golden Agouti"), 0);
    EXPECT_GE(Find("/// Distribution of 1 gene combinations over the colours:"), 0);
}

TEST_F(ReportTest, SpottingNote) {
    struct Case {
        AllelePair spotting1, spotting2;
        std::vector<std::string> afterParents;
    };
    const std::string rule(76, '/');
    // In the third case the offspring are SpSp, Sp-, Spsp[+] and sp[+]-, a quarter each. SpSp
    // dies, and two of the other three carry Sp: 1/4 and 2/3. In the last case one parent passes
    // on Sp half the time, hence 1/2.
    const Case cases[] = {
        {kPlain, kPlain, {"", "", " ", " ", rule}},
        {{2, 2}, {1, 2}, {"", "", " ", " ", rule}}, // "--" and "sp[+]-" carry no Sp
        {kSpotted,
         {0, 2},
         {", spotted", ", spotted", " ", "    Both parents are spotted:",
          "    1/4 of the offspring die before birth. Of the rest 2/3 are spotted.", " ", " ",
          rule}},
        {kPlain,
         {0, 2},
         {"", ", spotted", " ", "    One of the parents is spotted:",
          "    1/2 of the offspring are spotted.", " ", " ", rule}},
    };
    for (const Case& c : cases) {
        Cross(G("AA CC EE GG PP", c.spotting1), G("AA CC EE GG PP", c.spotting2), LanguageEnglish);
        // Looks for the line of underscores above the parents and goes one further. If it is
        // missing, -1 + 1 gives 0, which the next check catches.
        const int first = Find(std::string(4, ' ') + std::string(2, '_') +
                               " ________ ________ __ "
                               "__ __________") +
                          1;
        ASSERT_GT(first, 0);
        std::vector<std::string> lines = Lines(first, static_cast<int>(c.afterParents.size()));
        // Lines may return fewer than asked for, so the size must be right before the two parent
        // lines are indexed.
        ASSERT_EQ(lines.size(), c.afterParents.size());
        // The table holds only the ending expected of a parent line. Once its start and ending are
        // checked, the line is replaced by that ending, so that the rest can be compared in one
        // go.
        for (int parent = 0; parent < 2; ++parent) {
            const std::string& line = lines[parent];
            const std::string& end = c.afterParents[parent];
            EXPECT_TRUE(line.starts_with("    AA CC       EE       GG PP ")) << line;
            EXPECT_EQ(line.ends_with(", spotted"), !end.empty()) << line;
            lines[parent] = end;
        }
        EXPECT_EQ(lines, c.afterParents);
    }
}

TEST_F(ReportTest, OpenAllelesAndSpottingColumns) {
    Cross(G("A- C- E- G- P-", {0, 2}), G("aa Cc[h] EE GG PP"), LanguageEnglish);
    EXPECT_GE(Find("    A- C-       E-       G- P- Sp-         Golden Agouti, spotted"), 0);
    // The open allele is printed in front of a recessive one: a- and c[h]- come out as -a and
    // -c[h], while A- and C- above keep their order.
    Cross(G("aa Cc[b] EE GG PP", kSpotted), G("a- c[h]- EE GG PP"), LanguageEnglish);
    EXPECT_GE(Find("    aa Cc[b]    EE       GG PP Spsp[+]     Black, spotted"), 0);
    EXPECT_GE(Find("    -a -c[h]    EE       GG PP sp[+]sp[+]  undefined colour"), 0);
}

TEST_F(ReportTest, SecondCalculationReplacesTheFirst) {
    // The first cross differs in language and in its parents, so any line left over from it would
    // break the comparison with the golden file.
    Cross(G("Aa Cc[b] EE Gg PP"), G("Aa Cc[h] Ee gg Pp"), LanguageGerman);
    Cross(G("Aa CC EE Gg PP"), G("Aa CC EE Gg PP"), LanguageEnglish);
    EXPECT_EQ(Lines(), Golden("cross_AaCCEEGgPP_en.txt"));
}

// Every locus with four different pairs: 4^5 gene combinations over the colour loci.
TEST_F(ReportTest, WorstCaseCrossListsEveryCombination) {
    const CLocusTable& loci = model.theLocusTable;
    // The parents share no pair that could arise twice. Aa with a-, for example, gives Aa, A-, aa
    // and -a, once each.
    const Genotype parent1 = G("Aa Cc[b] Ee Gg Pp", {0, 1});
    const Genotype parent2 = G("a- c[h]- e[f]- g- p-", {1, 2});
    Cross(parent1, parent2, LanguageEnglish);
    for (int locus = 0; locus < kLocusCount; ++locus) {
        for (const PairCount& entry : model.thePairDistribution[locus]) {
            // With one case for each pair, a combination over the five colour loci weighs 1 of
            // 1024.
            EXPECT_EQ(entry.count, 1) << "locus " << locus;
        }
    }
    const CColourTable& colours = model.theColourTable;
    ASSERT_EQ(colours.GetCombinationCount(), 1024);

    int line = Find("/// Distribution of 1024 gene combinations over the colours:");
    ASSERT_GE(line, 0);
    // From here on, line is the next report line to check. It moves past the heading and the line
    // below it first.
    line += 2;
    EXPECT_EQ(listing.GetLine(line++), " ");
    const std::string closingRule = "    ======  == ======== ======== == ==";
    const CProbabilityFormat format(1024, 4);
    int total = 0;
    int combinationLines = 0;
    // The report must list the colours in the order of GetOrder, and the combinations of a colour
    // in the order in which the table holds them.
    for (const int index : colours.GetOrder()) {
        const ColourDef& colour = colours.GetColour(index);
        int sum = 0;
        for (const GeneCombination& combination : colour.combinations) {
            // Stops the test before GetLine is asked for a line past the end, should the report be
            // too short.
            ASSERT_LT(line, listing.GetLineCount());
            EXPECT_EQ(listing.GetLine(line++),
                      "    " + format.Format(combination.weight) + "  " +
                          loci.FormatGenotype(combination.genotype, false));
            sum += combination.weight;
            ++combinationLines;
        }
        EXPECT_EQ(sum, colour.weight) << colour.names[LanguageEnglish];
        total += sum;
        // A colour closes with four lines: the rule, its total with the summary genotype and the
        // name, and two blanks.
        EXPECT_EQ(Lines(line, 4),
                  (std::vector<std::string>{closingRule,
                                            "--> " + format.Format(colour.weight) + "  " +
                                                loci.FormatGenotype(colour.summary, false) + "  " +
                                                colour.names[LanguageEnglish],
                                            " ", " "}));
        line += 4;
    }
    // Ending exactly at the last line shows that nothing follows the distribution and that no
    // colour was printed twice.
    EXPECT_EQ(line, listing.GetLineCount());
    EXPECT_EQ(combinationLines, 1024);
    EXPECT_EQ(total, 1024);

    const int loci4 = Find("/// Probabilities at the different loci:");
    ASSERT_GE(loci4, 0);
    // Each locus has four pairs of 1/4, so the table has four full rows and then a blank line. A
    // row just sets the pairs of the same rank side by side; it is not a genotype.
    EXPECT_EQ(Lines(loci4 + 4, 5),
              (std::vector<std::string>{
                  "    0.25 Aa  0.25 Cc[h]     0.25 Ee[f]     0.25 Gg  0.25 Pp  0.25 Spsp[+]     ",
                  "    0.25 A-  0.25 C-        0.25 E-        0.25 G-  0.25 P-  0.25 Sp-         ",
                  "    0.25 aa  0.25 c[b]c[h]  0.25 ee[f]     0.25 gg  0.25 pp  0.25 sp[+]sp[+]  ",
                  "    0.25 -a  0.25 -c[b]     0.25 -e        0.25 -g  0.25 -p  0.25 -sp[+]      ",
                  " "}));
}
// A saved report never needs "?": every colour name and text has a Windows-1252 form.
TEST_F(ReportTest, EveryColourNameSavesAsWindows1252) {
    for (int colour = 0; colour < model.theColourTable.GetColourCount(); ++colour) {
        for (const std::string& name : model.theColourTable.GetColour(colour).names) {
            std::string bytes;
            // Encode returns the number of characters it could not represent, so zero means the
            // name survives as it is.
            EXPECT_EQ(CWindows1252::Encode(name, bytes), 0) << name;
        }
    }
    // Two spotted parents and German bring the note on spotting and the umlauts into the report
    // that is saved.
    Cross(G("Aa CC EE Gg PP", kSpotted), G("Aa CC EE Gg PP", kSpotted), LanguageGerman);
    std::ostringstream saved;
    EXPECT_EQ(listing.WriteTo(saved), 0);
}
} // namespace
