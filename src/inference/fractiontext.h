#pragma once

#include <gmpxx.h>

#include <string>

// The texts of an exact probability: the fraction in lowest terms, and the decimals.
class CFractionText {
public:
    // A fraction of more characters is not written out where the output should stay about a
    // kilobyte a line: its decimals stand alone, as an approximate figure's do.
    static constexpr std::size_t kMaxFractionLength = 1024;

    // "p/q" of a canonical fraction; 1 is "1/1".
    static std::string Fraction(const mpq_class& value);
    // Whether the fraction has at most kMaxFractionLength characters, from the numbers' sizes.
    static bool IsShort(const mpq_class& value) {
        return mpz_sizeinbase(value.get_num_mpz_t(), 10) +
                   mpz_sizeinbase(value.get_den_mpz_t(), 10) <
               kMaxFractionLength;
    }
    // Rounded to the decimals, an exact half away from zero, as the report prints
    // (0.03125 to four decimals is "0.0313"). value >= 0.
    static std::string Decimal(const mpq_class& value, int decimals);
};
