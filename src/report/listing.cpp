#include "report/listing.h"

namespace {
constexpr std::size_t kGrowthStep = 500;
}

CListing::CListing() {
    m_lines.reserve(kGrowthStep);
}

void CListing::Clear() {
    m_lines.clear();
}

void CListing::AddLine(std::string text) {
    if (text.empty()) {
        text = " ";
    }
    if (m_lines.size() == m_lines.capacity()) {
        m_lines.reserve(m_lines.capacity() + kGrowthStep);
    }
    m_lines.push_back(std::move(text));
}

void CListing::AddBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        AddLine(" ");
    }
}
