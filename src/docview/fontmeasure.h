#pragma once

#include "help/textmeasure.h"

#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

class QPaintDevice;

// Text widths in pixels of a font on a paint device. A text is measured piece by piece, so a
// line of any length is never laid out whole. In the fixed-pitch listing font a text is as
// wide as its characters' advances together: those of the characters a Windows-1252 file can
// hold are taken once, so that millions of words or lines are not laid out one by one.
class CFontMeasure : public CTextMeasure {
public:
    // Pieces of at most this many bytes, cut between characters.
    static constexpr std::size_t kPieceSize = 256;

    CFontMeasure(const QFont& font, const QPaintDevice* device);

    int GetTextWidth(std::string_view text) const override;
    // The fractional width of the UTF-8 text, as Width gives it.
    double Advance(std::string_view text) const;

    // The width of the UTF-8 text, summed over its pieces; fractional, as glyph advances are.
    static double Width(const QFontMetricsF& metrics, std::string_view text);
    // Where the piece that starts at pos ends.
    static std::size_t PieceEnd(std::string_view text, std::size_t pos);

private:
    // The advance of a character, or a negative value when a text holding it must be laid
    // out (the font shapes it with its neighbours, or it is none a Windows-1252 file holds).
    double CharacterAdvance(char32_t character) const;

    QFontMetricsF m_metrics;
    std::array<double, 256> m_latin1{};                // U+0000 to U+00FF
    std::vector<std::pair<char32_t, double>> m_beyond; // the other characters of Windows-1252
};
