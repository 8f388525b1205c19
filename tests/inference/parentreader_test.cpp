/*
 * Checks how the text for a parent is read, either as a colour name or as a genotype of the loci A
 * C E G P whose alleles may be left open. Read gives the colour, or -1 for a genotype, together
 * with the genotypes the text stands for. If the text is wrong it gives nothing and describes the
 * cause in the ParentFault.
 */
#include "../genetics/modelfixture.h"
#include "inference/parentreader.h"

#include <string>
#include <vector>

namespace {
class ParentReaderTest : public ModelTest {
protected:
    const CGenotypeSpace space{loci};
    // The reader is built from space, so it must stay declared after it.
    const CParentReader reader{space, colours};
};

TEST_F(ParentReaderTest, AColourInEitherLanguageStandsForEveryGenotypeOfIt) {
    ParentFault fault;
    const auto english = reader.Read("Golden Agouti", fault);
    const auto german = reader.Read("Wildagouti", fault);
    ASSERT_TRUE(english && german);
    EXPECT_EQ(english->colour, german->colour);
    EXPECT_EQ(english->genotypes, space.OfColour(english->colour, colours));
    EXPECT_EQ(english->genotypes.size(), 72U);
}

TEST_F(ParentReaderTest, AGenotypeStandsForWhatItsOpenAllelesAllow) {
    ParentFault fault;
    // Outer and doubled blanks do not matter, and c(b) is read like c[b].
    const auto open = reader.Read("  A- c(b)c[h]  -- Gg PP ", fault);
    ASSERT_TRUE(open) << fault.message;
    EXPECT_EQ(open->colour, -1);
    // A- is AA or Aa, -- any of the six pairs of E.
    EXPECT_EQ(open->genotypes.size(), 2U * 1U * 6U * 1U * 1U);
}

TEST_F(ParentReaderTest, FaultsSayWhatIsWrongAndWhere) {
    struct Case {
        const char* text;
        ParentFault::Kind kind;
        std::size_t tokens;
        const char* token;
        int locus;
        const char* message;
    };
    // Names are matched by exact case, so "golden agouti" is unknown. White spotting is reported
    // ahead of a wrong number of loci: six tokens and two tokens both get the spotting message.
    const std::vector<Case> cases = {
        {"", ParentFault::UnknownName, 0, "", -1,
         "unknown colour name \"\" (nor a genotype A C E G P)"},
        {"golden agouti", ParentFault::UnknownName, 2, "", -1,
         "unknown colour name \"golden agouti\" (nor a genotype A C E G P)"},
        {"Aa CC EE Gg", ParentFault::LociCount, 4, "", -1,
         "too few loci in genotype \"Aa CC EE Gg\": 4 tokens, expected 5 (A C E G P)"},
        {"Aa CC EE Gg PP Pp Pp", ParentFault::LociCount, 7, "", -1,
         "too many loci in genotype \"Aa CC EE Gg PP Pp Pp\": 7 tokens, expected 5 (A C E G P)"},
        {"Aa CC EE Gg PP Spsp[+]", ParentFault::Spotting, 6, "Spsp[+]", kSpottingLocus,
         "white spotting is not inferred: give the loci A C E G P only in "
         "\"Aa CC EE Gg PP Spsp[+]\""},
        {"Black sp(+)sp(+)", ParentFault::Spotting, 2, "sp(+)sp(+)", kSpottingLocus,
         "white spotting is not inferred: give the loci A C E G P only in "
         "\"Black sp(+)sp(+)\""},
        {"Aa CC Ex Gg PP", ParentFault::Allele, 5, "Ex", 2,
         "unknown allele symbol in \"Ex\" at locus E (alleles: E, e, e[f], -)"},
    };
    for (const Case& c : cases) {
        ParentFault fault;
        EXPECT_FALSE(reader.Read(c.text, fault)) << c.text;
        EXPECT_EQ(fault.kind, c.kind) << c.text;
        EXPECT_EQ(fault.tokens, c.tokens) << c.text;
        // The other kinds concern the whole text, so their token and locus are not compared and
        // the values in the table only fill the columns.
        if (c.kind == ParentFault::Allele || c.kind == ParentFault::Spotting) {
            EXPECT_EQ(fault.token, c.token) << c.text;
            EXPECT_EQ(fault.locus, c.locus) << c.text;
        }
        EXPECT_EQ(fault.message, c.message) << c.text;
    }
}
} // namespace
