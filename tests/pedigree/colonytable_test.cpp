/*
 * Checks the text table of a colony's posteriors against the posteriors themselves. A register
 * bred by the generator is read and inferred, the expected fractions are collected in the order in
 * which the table lists them, and the table's lines are then walked in step with that list.
 */
#include "../register/registerfixture.h"
#include "pedigree/colonytable.h"
#include "registergenerator.h"

#include <numeric>
#include <sstream>

namespace {
using ColonyTable = RegisterFixture;

// A tab at the very end of a line adds no empty field, so the check for six fields below also
// needs the last one to hold text.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

// The fractions of a bred register run past one limb: every line's fraction is the canonical
// fraction of the posterior it stands for, digit for digit, "1/1" for a certainty.
TEST_F(ColonyTable, WritesEveryFractionAsItsDigits) {
    RegisterShape shape;
    shape.seed = 1;
    const auto colony = Read(CRegisterGenerator(loci, colours, shape).Generate());
    ASSERT_TRUE(colony);
    const CColonyInference inference(space, colours, colony->GetPedigree());
    ASSERT_EQ(inference.GetOutcome(), CColonyInference::Outcome::Answered);
    std::vector<int> animals(static_cast<std::size_t>(colony->GetAnimalCount()));
    std::iota(animals.begin(), animals.end(), 0);

    std::vector<const mpq_class*> expected;
    std::vector<CAnimalPosterior> posteriors;
    for (const int animal : animals) {
        posteriors.push_back(inference.GetPosterior(animal));
    }
    // Pointers into posteriors are taken only now that the vector has stopped growing, since a
    // push_back could move its elements.
    for (const CAnimalPosterior& posterior : posteriors) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : posterior.GetPairs(locus)) {
                expected.push_back(&pair.probability);
            }
        }
        for (const ItemProbability& genotype : posterior.GetGenotypes()) {
            expected.push_back(&genotype.probability);
        }
    }
    std::stringstream table(CColonyTable::Write(inference, *colony, animals));
    std::string line;
    // Drops the heading line, which stands for no fraction.
    std::getline(table, line);
    std::size_t at = 0;
    std::size_t widest = 0;
    for (; std::getline(table, line); ++at) {
        ASSERT_LT(at, expected.size());
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 6U) << line;
        // Put together from its two parts because get_str of a whole mpq_class leaves out a
        // denominator of 1.
        EXPECT_EQ(fields[4],
                  expected[at]->get_num().get_str() + "/" + expected[at]->get_den().get_str())
            << line;
        widest = std::max({widest, mpz_sizeinbase(expected[at]->get_num_mpz_t(), 2),
                           mpz_sizeinbase(expected[at]->get_den_mpz_t(), 2)});
    }
    EXPECT_EQ(at, expected.size());
    EXPECT_GT(widest, 64U) << "the register should give fractions of several limbs";
}
} // namespace
