#include "report/probabilityformat.h"

#include <charconv>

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
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, units / m_scale).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
    if (m_decimals > 0) {
        text += '.';
        const std::size_t start = text.size();
        text.append(m_decimals, '0');
        long long fraction = units % m_scale;
        for (std::size_t digit = m_decimals; digit > 0 && fraction > 0; --digit) {
            text[start + digit - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
    }
}
