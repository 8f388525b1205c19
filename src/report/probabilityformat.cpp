#include "report/probabilityformat.h"

CProbabilityFormat::CProbabilityFormat(int denominator, int decimals)
    : m_denominator(denominator), m_decimals(static_cast<std::size_t>(decimals)), m_scale(1) {
    for (std::size_t i = 0; i < m_decimals; ++i) {
        m_scale *= 10;
    }
}

std::string CProbabilityFormat::Format(int count) const {
    // In units of the last decimal: floor(count * scale / denominator + 1/2).
    const long long units = (2LL * count * m_scale + m_denominator) / (2 * m_denominator);
    std::string text = std::to_string(units / m_scale);
    if (m_decimals > 0) {
        const std::string fraction = std::to_string(units % m_scale);
        text += '.';
        text.append(m_decimals - fraction.size(), '0');
        text += fraction;
    }
    return text;
}
