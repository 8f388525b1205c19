#include "docview/fontmeasure.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

CFontMeasure::CFontMeasure(const QFont& font, const QPaintDevice* device)
    : m_metrics(font, device) {
}

int CFontMeasure::GetTextWidth(std::string_view text) const {
    return static_cast<int>(std::min(std::round(Width(m_metrics, text)),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

double CFontMeasure::Width(const QFontMetricsF& metrics, std::string_view text) {
    double width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = PieceEnd(text, pos);
        const std::string_view piece = text.substr(pos, end - pos);
        width += metrics.horizontalAdvance(
            QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
        pos = end;
    }
    return width;
}

std::size_t CFontMeasure::PieceEnd(std::string_view text, std::size_t pos) {
    if (text.size() - pos <= kPieceSize) {
        return text.size();
    }
    std::size_t end = pos + kPieceSize;
    while (end > pos + 1 && IsContinuationByte(text[end])) {
        --end;
    }
    return end;
}
