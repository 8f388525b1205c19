#pragma once

#include <bit>
#include <cstddef>
#include <string>

// Fixed-point text of an exact fraction count / denominator (count >= 0), as "%.Nf" would
// print it if it rounded an exact half away from zero: 32 / 1024 gives "0.0313". printf
// rounds such halves to even, so the text is built from the integers instead. Usable while
// compiling, so that a table of all the texts can be made then.
class CProbabilityFormat {
public:
    constexpr CProbabilityFormat(int denominator, int decimals)
        : m_denominator(denominator), m_decimals(static_cast<std::size_t>(decimals)) {
        for (std::size_t i = 0; i < m_decimals; ++i) {
            m_scale *= 10;
        }
        // The listings count out of 4 and out of 1024: there a shift does the division.
        const auto twice = static_cast<unsigned long long>(2 * m_denominator);
        if (std::has_single_bit(twice)) {
            m_shift = std::countr_zero(twice);
        }
    }

    // Room that Write needs: the digits of the largest long long, the point and the decimals.
    constexpr std::size_t GetRoom() const { return 20 + 1 + m_decimals; }

    std::string Format(int count) const;
    void Append(std::string& text, int count) const;

    // The text written at out, which has GetRoom() bytes of room; the end of the text.
    constexpr char* Write(char* out, int count) const {
        // In units of the last decimal: floor(count * scale / denominator + 1/2).
        const long long twiceUnits = 2LL * count * m_scale + m_denominator;
        const long long units =
            m_shift >= 0 ? twiceUnits >> m_shift : twiceUnits / (2 * m_denominator);
        // The length first, then the digits backwards by tens (unsigned, which costs less):
        // no division by the scale.
        const auto positive = static_cast<unsigned long long>(units);
        std::size_t digits = 1;
        for (unsigned long long rest = positive; rest >= 10; rest /= 10) {
            ++digits;
        }
        const std::size_t whole = digits > m_decimals ? digits - m_decimals : 1;
        char* const end = out + whole + (m_decimals > 0 ? 1 + m_decimals : 0);
        char* digit = end;
        unsigned long long rest = positive;
        for (std::size_t i = 0; i < m_decimals; ++i) {
            *--digit = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (m_decimals > 0) {
            *--digit = '.';
        }
        while (digit != out) {
            *--digit = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        return end;
    }

private:
    long long m_denominator;
    std::size_t m_decimals;
    long long m_scale = 1; // 10 to the power of m_decimals
    int m_shift = -1;      // log2 of twice the denominator when that is a power of two
};
