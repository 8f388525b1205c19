#include "pedigree/colonytable.h"

#include "inference/fractiontext.h"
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
    // the report prints them; an approximate or a very long fraction leaves its field empty.
    void Append(std::string& text, const ItemProbability& item) {
        const mpq_class& probability = item.probability;
        if (!item.approximate && CFractionText::IsShort(probability)) {
            AppendInteger(text, probability.get_num());
            text += '/';
            AppendInteger(text, probability.get_den());
        }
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
    // The numbers of a table are mostly of a few limbs: their digits are worked out by
    // divisions of the limbs by 10^19 rather than by the general conversion, less work.
    static void AppendInteger(std::string& text, const mpz_class& value) {
        const mpz_srcptr number = value.get_mpz_t();
        std::size_t limbs = mpz_size(number);
        if (limbs > kShortLimbs) {
            const std::size_t at = text.size();
            // The estimate may be one digit too many.
            text.resize(at + mpz_sizeinbase(number, 10) + 1);
            mpz_get_str(text.data() + at, 10, number);
            text.resize(at + std::strlen(text.data() + at));
            return;
        }
        std::array<mp_limb_t, kShortLimbs> rest{};
        for (std::size_t limb = 0; limb < limbs; ++limb) {
            rest[limb] = mpz_getlimbn(number, static_cast<mp_size_t>(limb));
        }
        // Chunks of 19 digits, the lowest first; 10^19 is above 2^63, so each division leaves
        // a quotient of at most as many limbs, and one fewer within two divisions.
        std::array<mp_limb_t, 2 * kShortLimbs> chunks{};
        std::size_t count = 0;
        while (limbs > 1) {
            chunks[count++] =
                mpn_divrem_1(rest.data(), 0, rest.data(), static_cast<mp_size_t>(limbs), kChunk);
            limbs -= rest[limbs - 1] == 0 ? 1 : 0;
        }
        AppendDigits(text, rest[0], 0);
        while (count > 0) {
            AppendDigits(text, chunks[--count], kChunkDigits);
        }
    }

    // At least width digits, 0s before.
    static void AppendDigits(std::string& text, mp_limb_t value, int width) {
        std::array<char, kChunkDigits + 1> digits{};
        std::size_t at = digits.size();
        do {
            digits[--at] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (digits.size() - at < static_cast<std::size_t>(width)) {
            digits[--at] = '0';
        }
        text.append(digits.data() + at, digits.size() - at);
    }

    static constexpr mp_limb_t kChunk = 10000000000000000000UL; // 10^19, below 2^64
    static constexpr int kChunkDigits = 19;
    static constexpr std::size_t kShortLimbs = 2;
    static_assert(GMP_NUMB_BITS == 64);

    mpz_class m_units;
    mpz_class m_twice;
};
} // namespace

std::string CColonyTable::Heading(std::string_view subjects, std::string_view value) {
    std::string heading = "section\t";
    heading += subjects;
    heading += "\titem\tfraction\t";
    heading += value;
    heading += '\n';
    return heading;
}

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
    std::string text = Heading("animal\tlocus");
    for (const int animal : animals) {
        const CAnimalPosterior posterior = inference.GetPosterior(animal);
        const std::string& id = colony.GetId(animal);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : posterior.GetPairs(locus)) {
                text += "pair\t";
                text += id;
                text += pairTexts[locus][pair.item];
                columns.Append(text, pair);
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
                columns.Append(text, genotype);
                lastSize = text.size() - lastAt;
            }
            text += '\n';
        }
    }
    return text;
}
