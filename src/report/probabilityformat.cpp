#include "report/probabilityformat.h"

#include <array>

CProbabilityFormat::CProbabilityFormat(int denominator, int decimals)
    : m_denominator(denominator), m_decimals(static_cast<std::size_t>(decimals)), m_scale(1) {
    for (std::size_t i = 0; i < m_decimals; ++i) {
        m_scale *= 10;
    }
}

std::string CProbabilityFormat::Format(int count) const {
    std::string text;
    Append(text, count);
    return text;
}

void CProbabilityFormat::Append(std::string& text, int count) const {
    // In units of the last decimal: floor(count * scale / denominator + 1/2).
    const long long units = (2LL * count * m_scale + m_denominator) / (2 * m_denominator);
    // Written backwards from the last decimal, by tens (no second division by the scale),
    // and appended once: the report writes a probability a line.
    std::array<char, 48> digits{};
    char* const end = digits.data() + digits.size();
    char* begin = end;
    long long rest = units;
    for (std::size_t digit = 0; digit < m_decimals; ++digit) {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (m_decimals > 0) {
        *--begin = '.';
    }
    do {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    text.append(begin, end);
}
