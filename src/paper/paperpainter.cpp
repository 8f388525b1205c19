/*
 * Draws a finished layout in four passes: lines, boxes, swatches, then texts, so that a later pass
 * lies over an earlier one. It measures and shortens nothing; positions and sizes are taken as the
 * layout gives them. The painter's state is saved first and restored at the end, so the caller
 * gets its own pen, brush and font back.
 */
#include "paper/paperpainter.h"

#include "chart/chartlayout.h"
#include "chart/chartpainter.h"
#include "genetics/colourswatches.h"
#include "paper/paperlayout.h"

#include <QPainter>

QColor CPaperPainter::Muted() {
    return QColor(0x70, 0x70, 0x70);
}

void CPaperPainter::Paint(QPainter& painter, const CPaperLayout& layout) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen frame(Muted());
    frame.setWidthF(5);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    for (const QLineF& line : layout.GetLines()) {
        painter.drawLine(line);
    }
    for (const QRectF& box : layout.GetBoxes()) {
        painter.drawRect(box);
    }
    const std::span<const ColourSwatch> swatches = GetColourSwatches();
    for (const CPaperLayout::Swatch& swatch : layout.GetSwatches()) {
        // A negative colour has no entry in the table and must be skipped before it is used as an
        // index.
        if (swatch.colour < 0) {
            continue;
        }
        const ColourSwatch& look = swatches[static_cast<std::size_t>(swatch.colour)];
        painter.fillRect(swatch.rect, QColor::fromRgb(look.coat));
        if (look.hatched) {
            painter.fillRect(swatch.rect, QBrush(CChartPainter::Hatch(), Qt::BDiagPattern));
        }
        // The brush is still empty here, so drawRect adds the outline without covering the coat.
        painter.setPen(QPen(CChartPainter::Outline(), 4));
        painter.drawRect(swatch.rect);
    }
    for (const CPaperLayout::Text& text : layout.GetTexts()) {
        painter.setFont(CPaperLayout::Font(text));
        painter.setPen(text.muted ? Muted() : QColor(Qt::black));
        painter.drawText(text.rect, text.align | Qt::AlignVCenter | Qt::TextSingleLine, text.text);
    }
    painter.restore();
}
