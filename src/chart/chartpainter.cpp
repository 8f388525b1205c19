/*
 * Draws a finished layout and measures nothing itself. Paint fills the background, places the
 * texts, then takes the bars one by one, each with its fills under its eye dot and labels. The
 * painter's state is saved first and restored at the end, so the caller's pen, brush and font
 * survive.
 */
#include "chart/chartpainter.h"

#include "chart/chartlayout.h"

#include <QPainter>

namespace {
void FillPelt(QPainter& painter, const QRect& rect, const CChartLayout::Bar& bar) {
    painter.fillRect(rect, bar.coat);
    if (bar.hatched) {
        painter.fillRect(rect, QBrush(CChartPainter::Hatch(), Qt::BDiagPattern));
    }
    painter.setPen(CChartPainter::Outline());
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen reaches a pixel past the width, so a rect 10 wide is drawn as 9 to stay
    // inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void DrawText(QPainter& painter, const CChartLayout::Text& text) {
    painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.text);
}
} // namespace

void CChartPainter::Paint(QPainter& painter, const CChartLayout& layout, const QColor& text,
                          const QColor& background) {
    painter.save();
    if (background.isValid()) {
        painter.fillRect(QRect(QPoint(0, 0), layout.GetSize()), background);
    }
    const QFont bold = layout.GetBoldFont();
    for (const CChartLayout::Text& line : layout.GetTexts()) {
        painter.setFont(line.bold ? bold : layout.GetFont());
        painter.setPen(text);
        DrawText(painter, line);
    }
    painter.setFont(layout.GetFont());
    for (const CChartLayout::Bar& bar : layout.GetBars()) {
        FillPelt(painter, bar.swatch, bar);
        FillPelt(painter, bar.bar, bar);
        if (!bar.eye.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Outline());
            painter.setBrush(CChartLayout::EyeColourOf(bar.eyes));
            painter.drawEllipse(bar.eye);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        // FillPelt and the eye dot leave the outline's pen set, so the text colour is chosen
        // again.
        painter.setPen(text);
        DrawText(painter, bar.name);
        DrawText(painter, bar.percent);
    }
    painter.restore();
}
