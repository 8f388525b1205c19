#include "inferencefixture.h"

#include "inference/fractiontext.h"
#include "inference/inferencereport.h"
#include "inference/inferencetable.h"

#include <sstream>

namespace {
// std::getline gives no part after a final separator, so "a\nb\n" makes two lines and an empty
// text makes none. Empty parts between separators are kept, as the empty locus field of a genotype
// line needs.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// The answer's probabilities in the table's order: pairs, genotypes, next.
std::vector<const mpq_class*> TableOrder(const CInferenceAnswer& answer) {
    // The list holds addresses, not copies, so it is good only while the answer lives and its
    // getters hand out references to their own lists.
    std::vector<const mpq_class*> probabilities;
    for (int parent = 0; parent < 2; ++parent) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                probabilities.push_back(&pair.probability);
            }
        }
    }
    for (int parent = 0; parent < 2; ++parent) {
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            probabilities.push_back(&genotype.probability);
        }
    }
    for (const ItemProbability& colour : answer.GetNext()) {
        probabilities.push_back(&colour.probability);
    }
    return probabilities;
}

TEST(FractionText, LowestTermsAndFourDecimalsWithHalvesAwayFromZero) {
    struct Case {
        unsigned long numerator;
        unsigned long denominator;
        const char* fraction;
        const char* decimal;
    };
    // 32/1024 is 0.03125, a half in the fifth place, and becomes 0.0313. 1/20000 is 0.00005 and
    // still rounds up, while 1/20001 lies just below the half and gives 0.0000. 19999/20000
    // carries through all the nines to 1.0000.
    const Case cases[] = {
        {1, 1, "1/1", "1.0000"},         {2, 3, "2/3", "0.6667"},
        {32, 1024, "1/32", "0.0313"},    {1, 20000, "1/20000", "0.0001"},
        {1, 20001, "1/20001", "0.0000"}, {19999, 20000, "19999/20000", "1.0000"},
        {3, 8, "3/8", "0.3750"},
    };
    for (const Case& c : cases) {
        mpq_class value(c.numerator, c.denominator);
        // GMP does not reduce a fraction built from two numbers; without this 32/1024 would not be
        // 1/32.
        value.canonicalize();
        EXPECT_EQ(CFractionText::Fraction(value), c.fraction);
        EXPECT_EQ(CFractionText::Decimal(value, 4), c.decimal) << c.fraction;
    }
}

// The base classes are built first, so the loci, colours and offspring table are ready when the
// answer's initialiser calls Infer and Colour.
class InferenceOutputTest : public InferenceTest {
protected:
    // Golden Agouti x Black with one Black young: parent 1 is Aa for certain.
    CInferenceAnswer answer{space, Infer("Golden Agouti", "Black", {{Colour("Black"), 1}})};
};

TEST_F(InferenceOutputTest, TableListsPairsThenGenotypesThenNextInTheirOrders) {
    const std::string table = CInferenceTable::Write(answer, space, colours, LanguageGerman);
    const std::vector<std::string> lines = Split(table, '\n');
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "section\tparent\tlocus\titem\tfraction\tprobability");
    // The table ends its last line too, and uses plain line feeds without carriage returns.
    EXPECT_EQ(table.back(), '\n');
    EXPECT_EQ(table.find('\r'), std::string::npos);

    std::vector<std::string> order; // section and parent, as they change
    std::size_t pairs = 0;
    std::size_t genotypes = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The added tab lets Split keep an empty last field; without it a line ending in a tab
        // would count five fields instead of six.
        const std::vector<std::string> fields = Split(lines[i] + "\t", '\t');
        ASSERT_EQ(fields.size(), 6u) << lines[i];
        const std::string where = fields[0] + " " + fields[1];
        // Only changes are recorded, so a section that came back later would appear twice and fail
        // the comparison below. The last entry is "next " with a blank because its parent field is
        // empty.
        if (order.empty() || order.back() != where) {
            order.push_back(where);
        }
        pairs += fields[0] == "pair" ? 1 : 0;
        genotypes += fields[0] == "genotype" ? 1 : 0;
        if (fields[0] == "genotype") {
            EXPECT_EQ(fields[2], "");
            EXPECT_EQ(Split(fields[3], ' ').size(), 5u) << lines[i];
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"pair 1", "pair 2", "genotype 1", "genotype 2", "next "}));
    std::size_t expectedPairs = 0;
    for (int parent = 0; parent < 2; ++parent) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            expectedPairs += answer.GetPairs(parent, locus).size();
        }
    }
    EXPECT_EQ(pairs, expectedPairs);
    EXPECT_EQ(genotypes, answer.GetGenotypes(0).size() + answer.GetGenotypes(1).size());
    // The line feed in front ties the match to the start of a line.
    EXPECT_NE(table.find("\npair\t1\tA\tAa\t1/1\t1.0000\n"), std::string::npos);
    EXPECT_NE(table.find("\npair\t2\tE\tEe[f]\t"), std::string::npos) << "written as the CLI does";
    // Parent 2 is aa for certain; its most probable genotype leads its lines.
    EXPECT_NE(table.find("\ngenotype\t2\t\taa CC EE GG PP\t"), std::string::npos);
    EXPECT_NE(table.find("\nnext\t\t\tSchwarz\t"), std::string::npos);
    // A colour that rounds to nothing is listed all the same.
    EXPECT_NE(table.find("\t0.0000\n"), std::string::npos);
}

// The digits of an integer that several lines show are made once; every line must still show
// its own fraction, in a table of many pieces where both parents share most values.
TEST_F(InferenceOutputTest, EveryLineOfTheTableShowsItsOwnFraction) {
    const CInferenceAnswer many(space,
                                Infer("-- -- -- -- --", "-- -- -- -- --",
                                      {{Colour("Golden Agouti"), 300}, {Colour("Black"), 200}}));
    for (const CInferenceAnswer* tested : std::array<const CInferenceAnswer*, 2>{&answer, &many}) {
        std::vector<std::string> pieces;
        // Each piece is copied as it arrives, since a view need not stay good after the callback
        // returns.
        CInferenceTable::Write(*tested, space, colours, LanguageEnglish,
                               [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        std::string table;
        for (const std::string& piece : pieces) {
            table += piece;
        }
        EXPECT_EQ(table, CInferenceTable::Write(*tested, space, colours, LanguageEnglish));
        const std::vector<std::string> lines = Split(table, '\n');
        const std::vector<const mpq_class*> probabilities = TableOrder(*tested);
        ASSERT_EQ(lines.size(), probabilities.size() + 1);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> fields = Split(lines[i] + "\t", '\t');
            ASSERT_EQ(fields.size(), 6u);
            EXPECT_EQ(fields[4], CFractionText::Fraction(*probabilities[i - 1])) << i;
            EXPECT_EQ(fields[5], CFractionText::Decimal(*probabilities[i - 1], 4)) << i;
        }
        // Only the large answer must come in several pieces; the small one may fit into fewer.
        if (tested == &many) {
            EXPECT_GT(pieces.size(), 2u);
        }
    }
}

TEST_F(InferenceOutputTest, ListingShowsParentsYoungPairsGenotypesAndNext) {
    // Parent 1 is given in English and must stay as typed in the German listing too, whereas the
    // names of the young follow the listing's language.
    const std::array<InferenceParent, 2> entered = {{{"Golden Agouti", 72}, {"Schwarz", 36}}};
    const std::vector<YoungColour> young = {{Colour("Black"), 1}};
    for (const Language language : {LanguageEnglish, LanguageGerman}) {
        CListing out;
        CInferenceReport(out, space, colours, language, entered, young, answer);
        std::string text;
        for (int i = 0; i < out.GetLineCount(); ++i) {
            const std::string_view line = out.GetLine(i);
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.back(), '\t');
            text.append(line);
            text += '\n';
        }
        const bool english = language == LanguageEnglish;
        EXPECT_NE(text.find(english ? "    Parent 1:  Golden Agouti  (72 genotype(s))\n"
                                    : "    Elternteil 1:  Golden Agouti  (72 Genotyp(en))\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(english ? "         1  Black\n" : "         1  Schwarz\n"),
                  std::string::npos);
        EXPECT_NE(text.find("\n    ____A____  _______C_______"), std::string::npos);
        // CC has 3/8. A CC parent shows C in its young whatever the mate has, weight 1 + 1 + 1 =
        // 3. Cc[b] and Cc[h] do so for sure only with a CC mate and in 3/4 of cases otherwise,
        // weight 1 + 3/4 + 3/4 = 2.5 each. That makes 3 of 8.
        EXPECT_NE(text.find("\n    1.0000 Aa  0.3750 CC"), std::string::npos) << text;
        EXPECT_NE(text.find("\n    1.0000 aa  0.3750 CC"), std::string::npos);
        // The loci multiply: 3/8 for CC, 3/8 for EE, 8/15 for GG and 8/15 for PP give 1/25, which
        // is 0.0400.
        EXPECT_NE(text.find("\n    0.0400  aa CC       EE       GG PP\n"), std::string::npos);
        // Each parent has 36 genotypes left, 72 / 2 for parent 1 once AA is out, so ten are shown
        // and 26 are counted.
        EXPECT_NE(text.find(english ? "... and 26 more genotype(s)" : "... und 26 weitere"),
                  std::string::npos);
        EXPECT_NE(text.find(english ? "  Black\n" : "  Schwarz\n"), std::string::npos);
        EXPECT_NE(text.find(english ? "Assumed" : "Angenommen"), std::string::npos);
    }
}
} // namespace
