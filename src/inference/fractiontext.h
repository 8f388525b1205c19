#pragma once

#include <gmpxx.h>

#include <string>

// The texts of an exact probability: the fraction in lowest terms, and the decimals.
class CFractionText {
public:
    // "p/q" of a canonical fraction; 1 is "1/1".
    static std::string Fraction(const mpq_class& value);
    // Rounded to the decimals, an exact half away from zero, as the report prints
    // (0.03125 to four decimals is "0.0313"). value >= 0.
    static std::string Decimal(const mpq_class& value, int decimals);
};
