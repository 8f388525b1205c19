/*
 * Measures UTF-8 text by adding stored character advances where that equals the laid-out width,
 * and by real layout elsewhere. The constructor tests the character of each byte value and stores
 * its advance, or -1 if it failed the test. Advance decodes a text and adds these up; at the first
 * character without a usable advance it drops the sum and hands the whole text to Width, which
 * lays it out piece by piece.
 */
#include "docview/fontmeasure.h"

#include "report/windows1252.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Repeating the pair sets the character both before and after a letter and lets small differences
// add up; the tolerance absorbs the rounding of the sums.
constexpr int kCheckedRun = 8;
constexpr double kTolerance = 1e-6;

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

CFontMeasure::CFontMeasure(const QFont& font, const QPaintDevice* device)
    : m_metrics(font, device) {
    m_latin1.fill(-1);
    const QString letter("A");
    const double letterAdvance = m_metrics.horizontalAdvance(letter);
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = CWindows1252::ToUnicode(static_cast<unsigned char>(byte));
        const QString one = QString::fromUcs4(&character, 1);
        double advance = m_metrics.horizontalAdvance(one);
        // Taken only where a run of it between letters is laid out as wide as the advances
        // together (not so a tab, which goes to the next stop).
        if (std::abs(m_metrics.horizontalAdvance((letter + one).repeated(kCheckedRun)) -
                     kCheckedRun * (letterAdvance + advance)) > kTolerance) {
            advance = -1;
        }
        // Byte 0xE9 is U+00E9 and goes into the array, while byte 0x80, the euro sign U+20AC, goes
        // into the list.
        if (character < m_latin1.size()) {
            m_latin1[character] = advance;
        } else {
            m_beyond.emplace_back(character, advance);
        }
    }
}

int CFontMeasure::GetTextWidth(std::string_view text) const {
    // Limited before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(
        std::min(std::round(Advance(text)), static_cast<double>(std::numeric_limits<int>::max())));
}

double CFontMeasure::Advance(std::string_view text) const {
    double width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        char32_t character = lead;
        std::size_t length = 1;
        if (lead >= 0xC0 && lead < 0xE0 && pos + 1 < text.size()) {
            // The bytes C3 A9 give 3 << 6 | 0x29 = 0xE9.
            character = (lead & 0x1FU) << 6 | (static_cast<unsigned char>(text[pos + 1]) & 0x3FU);
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && pos + 2 < text.size()) {
            character = (lead & 0x0FU) << 12 |
                        (static_cast<unsigned char>(text[pos + 1]) & 0x3FU) << 6 |
                        (static_cast<unsigned char>(text[pos + 2]) & 0x3FU);
            length = 3;
        } else if (lead >= 0x80) {
            // Reached by four-byte characters, stray continuation bytes and sequences cut off by
            // the end of the text.
            return Width(m_metrics, text);
        }
        const double advance = CharacterAdvance(character);
        if (advance < 0) {
            return Width(m_metrics, text);
        }
        width += advance;
        pos += length;
    }
    return width;
}

double CFontMeasure::CharacterAdvance(char32_t character) const {
    if (character < m_latin1.size()) {
        return m_latin1[character];
    }
    for (const auto& [known, advance] : m_beyond) {
        if (known == character) {
            return advance;
        }
    }
    return -1;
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
    // Moves back to the start of a character: if a three-byte one begins at pos + 255, the piece
    // ends there. The lower bound keeps at least one byte in the piece, so the loops that call
    // this always advance.
    while (end > pos + 1 && IsContinuationByte(text[end])) {
        --end;
    }
    return end;
}
