/*
 * Checks the table that defines the alleles of each locus, looks them up by symbol, reorders pairs
 * and prints genotypes in columns. Tests that only read share one constant table, while those that
 * redefine a locus build their own, so the change stays with them. Allele 0 is the dominant one,
 * and the open allele "-" comes after the last real allele.
 */
#include "genetics/locustable.h"

#include <gtest/gtest.h>

namespace {
const CLocusTable loci;

TEST(LocusTable, BuildsTheSixLociFromTheirDefinitions) {
    struct Row {
        const char* name;
        int pairWidth;
        int alleleCount;
        std::array<const char*, 4> symbols;
    };
    // Each pairWidth is twice the length of the last real symbol: c[h] has four characters, which
    // gives 8. The "" entries only fill up the array, as the loop stops at the open allele.
    const std::array<Row, kLocusCount> expected = {{
        {"A", 2, 2, {"A", "a", "-", ""}},
        {"C", 8, 3, {"C", "c[b]", "c[h]", "-"}},
        {"E", 8, 3, {"E", "e", "e[f]", "-"}},
        {"G", 2, 2, {"G", "g", "-", ""}},
        {"P", 2, 2, {"P", "p", "-", ""}},
        {"S", 10, 2, {"Sp", "sp[+]", "-", ""}},
    }};
    for (int locus = 0; locus < kLocusCount; ++locus) {
        SCOPED_TRACE(locus);
        const LocusDef& def = loci.GetLocus(locus);
        EXPECT_EQ(def.index, locus);
        EXPECT_EQ(def.name, expected[locus].name);
        EXPECT_EQ(def.pairWidth, expected[locus].pairWidth);
        EXPECT_EQ(def.alleleCount, expected[locus].alleleCount);
        EXPECT_EQ(def.openAllele, def.alleleCount);
        for (int slot = 0; slot <= def.openAllele; ++slot) {
            EXPECT_EQ(def.symbols[slot], expected[locus].symbols[slot]);
        }
    }
}

TEST(LocusTable, DefineLocusSkipsBlanksAndIgnoresAFourthSymbol) {
    CLocusTable table;
    // The open allele needs slot 3, which leaves room for three symbols, so "www" is dropped. The
    // width is 2 * 3 = 6 from "zzz", and the name is the first symbol in upper case.
    table.DefineLocus(0, "  x   yy  zzz www");
    const LocusDef& def = table.GetLocus(0);
    EXPECT_EQ(def.alleleCount, 3);
    EXPECT_EQ(def.symbols[2], "zzz");
    EXPECT_EQ(def.symbols[3], "-");
    EXPECT_EQ(def.pairWidth, 6);
    EXPECT_EQ(def.name, "X");
}

TEST(LocusTable, FindAlleleIsExact) {
    EXPECT_EQ(loci.FindAllele(4, "p"), 1);
    EXPECT_EQ(loci.FindAllele(4, "P"), 0);
    // This symbol belongs to locus 1; a search covers just the locus it is given.
    EXPECT_EQ(loci.FindAllele(4, "c[b]"), -1);
    EXPECT_EQ(loci.FindAllele(5, "-"), 2);
    EXPECT_EQ(loci.FindAllele(5, "sp"), -1);
}

struct PairCase {
    int locus;
    AllelePair in;
    AllelePair out;
};

TEST(LocusTable, NormalisePairPutsDominantFirstAndOpenBeforeRecessive) {
    // The order is not that of the indexes. At locus 1 the open allele 3 ranks after 0 but before
    // 1 and 2, so {1, 3} is swapped while {0, 3} stays.
    const PairCase cases[] = {
        {1, {2, 0}, {0, 2}}, {1, {0, 3}, {0, 3}}, {1, {1, 3}, {3, 1}}, {1, {3, 2}, {3, 2}},
        {1, {3, 3}, {3, 3}}, {0, {1, 0}, {0, 1}}, {0, {2, 0}, {0, 2}}, {5, {1, 0}, {0, 1}},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(loci.NormalisePair(c.in, c.locus), c.out)
            << "locus " << c.locus << " (" << c.in.first << ", " << c.in.second << ")";
    }
}

TEST(LocusTable, HomozygousPairReplacesTheOpenAlleleExceptAtSpotting) {
    // The open allele takes the value of its known partner, whichever side it is on. {2, 2} has no
    // known partner and stays, as does a pair without an open allele.
    const PairCase cases[] = {
        {0, {0, 2}, {0, 0}}, {0, {2, 1}, {1, 1}}, {0, {2, 2}, {2, 2}},
        {0, {0, 1}, {0, 1}}, {5, {2, 1}, {2, 1}}, {1, {3, 2}, {2, 2}},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(loci.HomozygousPair(c.in, c.locus), c.out)
            << "locus " << c.locus << " (" << c.in.first << ", " << c.in.second << ")";
    }
}

TEST(LocusTable, FormatGenotypeFillsEachLocusToItsColumn) {
    const Genotype genotype = {{{0, 1}, {1, 2}, {0, 0}, {1, 1}, {2, 2}, {0, 1}}};
    // The columns are 2 + 8 + 8 + 2 + 2 + 10 = 32 characters wide, and five blanks between them
    // make 37. Without spotting the text ends right after locus P.
    EXPECT_EQ(loci.FormatGenotype(genotype, true), "Aa c[b]c[h] EE       gg -- Spsp[+]   ");
    EXPECT_EQ(loci.FormatGenotype(genotype, false), "Aa c[b]c[h] EE       gg --");
    EXPECT_EQ(loci.FormatGenotype(genotype, true).size(), 37U);
}

TEST(LocusTable, FormatGenotypeKeepsColumnsOfRedefinedLoci) {
    // Columns of one width go to fixed places; a pair wider than its locus's column, or
    // wider than a copied block, must push the columns after it along instead.
    struct Row {
        const char* definition;
        AllelePair pair;
        const char* expected;
    };
    // "x yy" makes a column of 4, so "xyy" gets one blank of filling and one as separator. "Long
    // x" makes a column of only 2, taken from the last symbol, so "LongLong" overflows it and
    // moves the later columns along by six.
    const Row rows[] = {
        {"x yy", {0, 1}, "xyy  Cc[h]    EE       gg --"},
        {"x yy", {2, 2}, "--   Cc[h]    EE       gg --"},
        {"Long x", {0, 0}, "LongLong Cc[h]    EE       gg --"},
        {"Long x", {1, 1}, "xx Cc[h]    EE       gg --"},
        {"abcdefghi z", {0, 0}, "abcdefghiabcdefghi Cc[h]    EE       gg --"},
        {"z abcdefghi", {1, 1}, "abcdefghiabcdefghi Cc[h]    EE       gg --"},
        {"z abcdefghi", {0, 2}, "z-                 Cc[h]    EE       gg --"},
    };
    for (const Row& row : rows) {
        CLocusTable table;
        table.DefineLocus(0, row.definition);
        const Genotype genotype = {{row.pair, {0, 2}, {0, 0}, {1, 1}, {2, 2}, {1, 1}}};
        EXPECT_EQ(table.FormatGenotype(genotype, false), row.expected) << row.definition;
    }
}
} // namespace
