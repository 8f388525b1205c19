#pragma once

#include "help/textmeasure.h"

#include <QFont>
#include <QFontMetricsF>

#include <cstddef>
#include <string_view>

class QPaintDevice;

// Text widths in pixels of a font on a paint device. A text is measured piece by piece, so a
// line of any length is never laid out whole.
class CFontMeasure : public CTextMeasure {
public:
    // Pieces of at most this many bytes, cut between characters.
    static constexpr std::size_t kPieceSize = 256;

    CFontMeasure(const QFont& font, const QPaintDevice* device);

    int GetTextWidth(std::string_view text) const override;

    // The width of the UTF-8 text, summed over its pieces; fractional, as glyph advances are.
    static double Width(const QFontMetricsF& metrics, std::string_view text);
    // Where the piece that starts at pos ends.
    static std::size_t PieceEnd(std::string_view text, std::size_t pos);

private:
    QFontMetricsF m_metrics;
};
