#include "colony/colonytable.h"

#include "inference/inferencetable.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int kDecimals = 4;
constexpr unsigned long kScale = 10000; // 10 to the decimals

// The probability columns, written into the table in place; the temporaries are kept from line
// to line, as a table of a thousand animals has a hundred thousand lines.
class CProbabilityColumns {
public:
    // "p/q" of the canonical fraction, a tab, and its decimals rounded, an exact half up, as
    // the report prints them.
    void Append(std::string& text, const mpq_class& probability) {
        AppendInteger(text, probability.get_num());
        text += '/';
        AppendInteger(text, probability.get_den());
        text += '\t';
        // In units of the last decimal: floor(p * scale + 1/2).
        mpz_mul_ui(m_units.get_mpz_t(), probability.get_num_mpz_t(), 2 * kScale);
        mpz_add(m_units.get_mpz_t(), m_units.get_mpz_t(), probability.get_den_mpz_t());
        mpz_mul_2exp(m_twice.get_mpz_t(), probability.get_den_mpz_t(), 1);
        mpz_fdiv_q(m_units.get_mpz_t(), m_units.get_mpz_t(), m_twice.get_mpz_t());
        const unsigned long fraction =
            mpz_fdiv_q_ui(m_units.get_mpz_t(), m_units.get_mpz_t(), kScale);
        AppendInteger(text, m_units);
        text += '.';
        char digits[kDecimals];
        unsigned long rest = fraction;
        for (int digit = kDecimals; digit-- > 0; rest /= 10) {
            digits[digit] = static_cast<char>('0' + rest % 10);
        }
        text.append(digits, kDecimals);
    }

private:
    static void AppendInteger(std::string& text, const mpz_class& value) {
        const std::size_t at = text.size();
        // The estimate may be one digit too many.
        text.resize(at + mpz_sizeinbase(value.get_mpz_t(), 10) + 1);
        mpz_get_str(text.data() + at, 10, value.get_mpz_t());
        text.resize(at + std::strlen(text.data() + at));
    }

    mpz_class m_units;
    mpz_class m_twice;
};
} // namespace

std::string CColonyTable::Write(const CColonyInference& inference, const CRegister& colony,
                                std::span<const int> animals) {
    const CGenotypeSpace& space = inference.GetGroups().GetSpace();
    const CLocusTable& loci = space.GetLoci();
    // The first four columns of a genotype's line but the animal, made once.
    std::vector<std::string> genotypeTexts;
    genotypeTexts.reserve(static_cast<std::size_t>(space.GetGenotypeCount()));
    for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
        genotypeTexts.push_back("\t\t" + CInferenceTable::GenotypeText(space, genotype) + "\t");
    }
    std::array<std::vector<std::string>, kColourLocusCount> pairTexts;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        for (int pair = 0; pair < space.GetPairCount(locus); ++pair) {
            pairTexts[locus].push_back("\t" + loci.GetLocus(locus).name + "\t" +
                                       loci.PairText(space.GetPair(locus, pair), locus) + "\t");
        }
    }
    CProbabilityColumns columns;
    std::string text = "section\tanimal\tlocus\titem\tfraction\tprobability\n";
    for (const int animal : animals) {
        const CAnimalPosterior posterior = inference.GetPosterior(animal);
        const std::string& id = colony.GetId(animal);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : posterior.GetPairs(locus)) {
                text += "pair\t";
                text += id;
                text += pairTexts[locus][pair.item];
                columns.Append(text, pair.probability);
                text += '\n';
            }
        }
        // Genotypes of one probability are neighbours, and share its columns.
        const mpq_class* last = nullptr;
        std::size_t lastAt = 0;
        std::size_t lastSize = 0;
        for (const ItemProbability& genotype : posterior.GetGenotypes()) {
            text += "genotype\t";
            text += id;
            text += genotypeTexts[genotype.item];
            if (last != nullptr && *last == genotype.probability) {
                text.append(text, lastAt, lastSize);
            } else {
                last = &genotype.probability;
                lastAt = text.size();
                columns.Append(text, genotype.probability);
                lastSize = text.size() - lastAt;
            }
            text += '\n';
        }
    }
    return text;
}
