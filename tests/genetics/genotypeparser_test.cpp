/*
 * Turns genotype text into pairs of allele indexes and checks both outcomes. Accepted text goes
 * through MustParse, which returns the genotype for comparison, and rejected text through ErrorOf,
 * which returns the message. The tests share one constant table and one constant parser.
 */
#include "genetics/genotypeparser.h"

#include <gtest/gtest.h>

namespace {
// Must stay declared ahead of the parser, which is constructed from it; objects in one file are
// initialised in order of declaration.
const CLocusTable loci;
const CGenotypeParser parser(loci);

// A failed parse is recorded as a test failure and yields a value-initialised genotype, so the
// caller can go on without reading an empty optional.
Genotype MustParse(const char* text) {
    std::string error;
    const auto genotype = parser.Parse(text, error);
    EXPECT_TRUE(genotype.has_value()) << text << ": " << error;
    EXPECT_TRUE(error.empty());
    return genotype.value_or(Genotype{});
}

std::string ErrorOf(const char* text) {
    std::string error;
    EXPECT_FALSE(parser.Parse(text, error).has_value()) << text;
    return error;
}

TEST(GenotypeParser, ReadsEverySymbolOfEveryLocus) {
    for (int locus = 0; locus < kLocusCount; ++locus) {
        const LocusDef& def = loci.GetLocus(locus);
        for (int first = 0; first <= def.openAllele; ++first) {
            for (int second = 0; second <= def.openAllele; ++second) {
                // SpSp is rejected as lethal, so this one combination cannot be read back.
                if (locus == kSpottingLocus && first == 0 && second == 0) {
                    continue;
                }
                // The tokens stand in locus order and are valid, so a failure can come only from
                // the one replaced below.
                std::array<std::string, kLocusCount> tokens = {"AA", "CC", "EE",
                                                               "GG", "PP", "sp[+]sp[+]"};
                tokens[locus] = def.symbols[first] + def.symbols[second];
                std::string text;
                for (const std::string& token : tokens) {
                    text += token + " ";
                }
                const Genotype genotype = MustParse(text.c_str());
                EXPECT_EQ(genotype[locus], (AllelePair{first, second})) << text;
            }
        }
    }
}

TEST(GenotypeParser, AcceptsRoundBracketsAndOmittedSpotting) {
    const Genotype round = MustParse("Aa c(b)c(h) e(f)- -g PP Spsp(+)");
    const Genotype square = MustParse("Aa c[b]c[h] e[f]- -g PP Spsp[+]");
    EXPECT_EQ(round, square);
    // The open allele's index equals the number of real alleles: 3 at locus 2, but 2 at locus 3,
    // where "-g" gives {2, 1}.
    EXPECT_EQ(square[2], (AllelePair{2, 3}));
    EXPECT_EQ(square[3], (AllelePair{2, 1}));
    EXPECT_EQ(square[5], (AllelePair{0, 1}));
    // Leaving out the sixth token means sp[+]sp[+], not an open pair.
    EXPECT_EQ(MustParse("Aa CC EE Gg PP")[5], (AllelePair{1, 1}));
    const Genotype open = MustParse("  -- -- --\t-- -- --  ");
    EXPECT_EQ(open[1], (AllelePair{3, 3}));
    EXPECT_EQ(open[5], (AllelePair{2, 2}));
    EXPECT_EQ(MustParse("a- CC EE GG PP")[0], (AllelePair{1, 2})); // kept as written
}

TEST(GenotypeParser, RejectsBadInputWithAMessageNamingIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty genotype"},
        {"   ", "empty genotype"},
        {"Aa CC EE Gg", "too few loci in genotype \"Aa CC EE Gg\": 4 tokens"},
        {"Aa CC EE Gg PP Spsp[+] Aa", "too many loci"},
        {"Aa CC\nEE\r\vGg", "too few loci in genotype"}, // one line all the same
        {"Xa CC EE Gg PP", "unknown allele symbol in \"Xa\" at locus A"},
        {"Aa CC EE Gg P", "unknown allele symbol in \"P\" at locus P"},
        {"Aa c[x]C EE Gg PP", "unknown allele symbol in \"c[x]C\" at locus C"},
        {"Aa CC EE Gg PPP", "\"PPP\" at locus P"},
        {"Aa Cc[b EE GG PP", "\"Cc[b\" at locus C (alleles: C, c[b], c[h], -)"},
        {"Aa CC EE Gg PP SpSp", "\"SpSp\" is lethal"},
    };
    for (const auto& [text, message] : cases) {
        const std::string error = ErrorOf(text);
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
} // namespace
