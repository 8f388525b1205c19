/*
 * Writes a finished layout as one SVG document, with the layout's pixels as its units. The root
 * element carries the size and the font, which the texts inherit. The hatch pattern follows, then
 * the background, the texts and a group for each bar. SVG paints in document order, so what is
 * written later covers what came before.
 */
#include "chart/chartsvg.h"

#include "chart/chartlayout.h"
#include "chart/chartpainter.h"

#include <QXmlStreamWriter>

namespace {
// The pattern's id and the url that refers to it both come from here, so they cannot drift apart.
constexpr char kHatch[] = "hatch";

QString Colour(const QColor& colour) {
    // HexRgb leaves out alpha: the outline's grey becomes "#606060".
    return colour.name(QColor::HexRgb);
}

void Rect(QXmlStreamWriter& svg, const QRect& rect, const QString& fill, const char* role) {
    // The tag stays open for attributes until something else is written, so they must follow at
    // once.
    svg.writeEmptyElement("rect");
    svg.writeAttribute("class", role);
    svg.writeAttribute("x", QString::number(rect.x()));
    svg.writeAttribute("y", QString::number(rect.y()));
    svg.writeAttribute("width", QString::number(rect.width()));
    svg.writeAttribute("height", QString::number(rect.height()));
    svg.writeAttribute("fill", fill);
}

// The coat, its hatching where it has one, and the outline, as the painter draws them.
void Pelt(QXmlStreamWriter& svg, const QRect& rect, const CChartLayout::Bar& bar,
          const char* role) {
    Rect(svg, rect, Colour(bar.coat), role);
    if (bar.hatched) {
        Rect(svg, rect, QStringLiteral("url(#%1)").arg(kHatch), "hatching");
    }
    svg.writeEmptyElement("rect");
    // A stroke is centred on its path and one unit wide by default. Moved in by half a unit it
    // stays inside the rect: with x 10 and width 20 the path runs from 10.5 to 29.5 and the stroke
    // covers 10 to 30.
    svg.writeAttribute("x", QString::number(rect.x() + 0.5));
    svg.writeAttribute("y", QString::number(rect.y() + 0.5));
    svg.writeAttribute("width", QString::number(rect.width() - 1));
    svg.writeAttribute("height", QString::number(rect.height() - 1));
    svg.writeAttribute("fill", "none");
    svg.writeAttribute("stroke", Colour(CChartPainter::Outline()));
}

void Text(QXmlStreamWriter& svg, const CChartLayout& layout, const CChartLayout::Text& text) {
    svg.writeStartElement("text");
    svg.writeAttribute("x", QString::number(text.rect.x()));
    // The baseline of one line of the font centred in the rect, as the painter places it.
    const int extent = layout.GetAscent() + layout.GetDescent();
    // With y 20, height 18, ascent 12 and descent 4, the spare 2 is halved and the baseline lies
    // at 20 + 1 + 12 = 33.
    svg.writeAttribute("y", QString::number(text.rect.y() + (text.rect.height() - extent) / 2 +
                                            layout.GetAscent()));
    if (text.bold) {
        svg.writeAttribute("font-weight", "bold");
    }
    // The writer escapes characters such as & and <, so names go in as they are.
    svg.writeCharacters(text.text);
    svg.writeEndElement();
}
} // namespace

QByteArray CChartSvg::Write(const CChartLayout& layout) {
    QByteArray bytes;
    QXmlStreamWriter svg(&bytes);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    svg.writeStartElement("svg");
    svg.writeDefaultNamespace("http://www.w3.org/2000/svg");
    const QSize size = layout.GetSize();
    svg.writeAttribute("width", QString::number(size.width()));
    svg.writeAttribute("height", QString::number(size.height()));
    svg.writeAttribute("viewBox", QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    svg.writeAttribute("font-family", layout.GetFont().family());
    // A size without a unit counts in user units, hence pixels and not points: 10 points at 96
    // dots an inch are written as 13.33.
    svg.writeAttribute("font-size", QString::number(layout.GetPixelSize(), 'f', 2));

    svg.writeStartElement("defs");
    svg.writeStartElement("pattern");
    svg.writeAttribute("id", kHatch);
    svg.writeAttribute("width", "8");
    svg.writeAttribute("height", "8");
    // Keeps the tile at 8 by 8 units, where the default would scale it with each rect. The
    // diagonal runs from corner to corner, so neighbouring tiles join into unbroken lines.
    svg.writeAttribute("patternUnits", "userSpaceOnUse");
    svg.writeEmptyElement("path");
    svg.writeAttribute("d", "M0,8 L8,0");
    svg.writeAttribute("stroke", Colour(CChartPainter::Hatch()));
    svg.writeEndElement();
    svg.writeEndElement();

    Rect(svg, QRect(QPoint(0, 0), size), "#ffffff", "background");
    for (const CChartLayout::Text& text : layout.GetTexts()) {
        Text(svg, layout, text);
    }
    for (const CChartLayout::Bar& bar : layout.GetBars()) {
        svg.writeStartElement("g");
        svg.writeAttribute("class", "bar");
        svg.writeTextElement("title", bar.title);
        Pelt(svg, bar.bar, bar, "bar");
        Pelt(svg, bar.swatch, bar, "swatch");
        // Comes after the swatch, which would otherwise cover the dot.
        if (!bar.eye.isEmpty()) {
            svg.writeEmptyElement("circle");
            // Dividing by 2.0 keeps the half of an odd width: x 10 and width 5 give centre 12.5
            // and radius 2.5.
            svg.writeAttribute("cx", QString::number(bar.eye.x() + bar.eye.width() / 2.0));
            svg.writeAttribute("cy", QString::number(bar.eye.y() + bar.eye.height() / 2.0));
            svg.writeAttribute("r", QString::number(bar.eye.width() / 2.0));
            svg.writeAttribute("fill", Colour(CChartLayout::EyeColourOf(bar.eyes)));
            svg.writeAttribute("stroke", Colour(CChartPainter::Outline()));
        }
        Text(svg, layout, bar.name);
        Text(svg, layout, bar.percent);
        svg.writeEndElement();
    }
    svg.writeEndElement();
    svg.writeEndDocument();
    return bytes;
}
