/*
 * Turns exact GMP rationals into text with integer arithmetic alone, so no binary floating point
 * touches the digits.
 */
#include "inference/fractiontext.h"

std::string CFractionText::Fraction(const mpq_class& value) {
    return value.get_num().get_str() + "/" + value.get_den().get_str();
}

std::string CFractionText::Decimal(const mpq_class& value, int decimals) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
    // In units of the last decimal: floor(value * scale + 1/2).
    const mpz_class units = (2 * value.get_num() * scale + value.get_den()) / (2 * value.get_den());
    const mpz_class whole = units / scale;
    std::string fraction = mpz_class(units % scale).get_str();
    // Restores the leading zeros that get_str drops: 1/32 to four decimals gives 20032 / 64 = 313
    // units, padded to "0313".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return decimals > 0 ? whole.get_str() + "." + fraction : whole.get_str();
}
