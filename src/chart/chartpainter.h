#pragma once

#include <QColor>

class CChartLayout;
class QPainter;

// Draws a chart's layout with a painter: the screen's, the printer's or an image's.
class CChartPainter {
public:
    // background, when valid, fills the layout's whole size first.
    static void Paint(QPainter& painter, const CChartLayout& layout, const QColor& text,
                      const QColor& background = QColor());
    // The outline of swatches and bars, so that a white coat shows on white paper.
    static QColor Outline() { return QColor(0x60, 0x60, 0x60); }
    // The lines over the coat of a hatched swatch.
    static QColor Hatch() { return QColor(0x5A, 0x5A, 0x5A); }
};
