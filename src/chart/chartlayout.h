#pragma once

#include "genetics/colourswatches.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class CChartData;
class QPaintDevice;

// Where everything of a chart goes, for one font on one device and one size: the title, the
// sets' headings, each bar with its swatch, eye dot, name and percentage, and the caption
// wrapped to the width. The screen, the printer, PNG and SVG draw the same layout. Content
// that does not fit the size given makes the layout larger, never clipped.
class CChartLayout {
public:
    struct Text {
        QRect rect;
        QString text;
        bool bold = false;
    };
    struct Bar {
        int colour = 0;
        QColor coat;
        bool hatched = false;
        EyeColour eyes = EyeColour::None;
        QRect swatch;
        QRect eye; // the dot's bounding square; empty when the colour names no eyes
        QRect bar;
        Text name;
        Text percent;
        QString title; // "Golden Agouti: 23.73 %"
    };

    CChartLayout(const CChartData& data, const QFont& font, QPaintDevice* device, QSize size);

    // The smallest size at which nothing is clipped, for the font and device.
    static QSize MinimumSize(const CChartData& data, const QFont& font, QPaintDevice* device);

    QSize GetSize() const { return m_size; }
    const QFont& GetFont() const { return m_font; }
    QFont GetBoldFont() const;
    // The font's ascent on the device, for drawings that place text by its baseline.
    int GetAscent() const { return m_ascent; }
    int GetDescent() const { return m_descent; }
    // The font's height in device pixels, as a drawing without the font's metrics needs it.
    qreal GetPixelSize() const { return m_pixelSize; }
    const std::vector<Text>& GetTexts() const { return m_texts; }
    const std::vector<Bar>& GetBars() const { return m_bars; }

    static QColor EyeColourOf(EyeColour eyes);

private:
    void Build(const CChartData& data, QPaintDevice* device, QSize size);

    QFont m_font;
    QSize m_size;
    int m_ascent = 0;
    int m_descent = 0;
    qreal m_pixelSize = 0;
    std::vector<Text> m_texts;
    std::vector<Bar> m_bars;
};
