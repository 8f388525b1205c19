/*
 * Writes a layout as one SVG document into a byte array, through a stream writer that closes tags
 * and escapes text. The root element gives the page's size in points and a viewBox in the layout's
 * units, so the shapes and texts after it use the layout's coordinates unchanged. SVG paints in
 * document order: the white page comes first, then lines, boxes, swatches and texts.
 */
#include "paper/papersvg.h"

#include "chart/chartpainter.h"
#include "genetics/colourswatches.h"
#include "paper/paperlayout.h"
#include "paper/paperpainter.h"

#include <QFontMetricsF>
#include <QXmlStreamWriter>

namespace {
// Fixed notation with a decimal point whatever the locale, as SVG needs. One decimal of a layout
// unit is a hundredth of a point.
QString Number(qreal value) {
    return QString::number(value, 'f', 1);
}

// The attributes must directly follow writeEmptyElement: the writer closes the tag as soon as
// anything else is written.
void Rect(QXmlStreamWriter& svg, const QRectF& rect, const QString& fill, const QColor& stroke) {
    svg.writeEmptyElement("rect");
    svg.writeAttribute("x", Number(rect.x()));
    svg.writeAttribute("y", Number(rect.y()));
    svg.writeAttribute("width", Number(rect.width()));
    svg.writeAttribute("height", Number(rect.height()));
    svg.writeAttribute("fill", fill);
    svg.writeAttribute("stroke", stroke.name(QColor::HexRgb));
    svg.writeAttribute("stroke-width", "5");
}

// SVG places a text by its baseline, while the layout gives a rect to centre it in. So half the
// spare height and the font's ascent are added to the top: a top of 100, a height of 60, a font
// height of 40 and an ascent of 30 give 100 + 10 + 30 = 140.
void Text(QXmlStreamWriter& svg, const CPaperLayout::Text& text) {
    const QFontMetricsF metrics(CPaperLayout::Font(text));
    svg.writeStartElement("text");
    const bool right = text.align.testFlag(Qt::AlignRight);
    svg.writeAttribute("x", Number(right ? text.rect.right() : text.rect.left()));
    svg.writeAttribute("y", Number(text.rect.top() + (text.rect.height() - metrics.height()) / 2 +
                                   metrics.ascent()));
    svg.writeAttribute("font-size", QString::number(text.pixels));
    // With the anchor at the end, x is the text's right edge, so it stays flush even where the
    // viewer's font is of another width.
    if (right) {
        svg.writeAttribute("text-anchor", "end");
    }
    if (text.bold) {
        svg.writeAttribute("font-weight", "bold");
    }
    if (text.muted) {
        svg.writeAttribute("fill", CPaperPainter::Muted().name(QColor::HexRgb));
    }
    svg.writeCharacters(text.text);
    svg.writeEndElement();
}
} // namespace

QByteArray CPaperSvg::Write(const CPaperLayout& layout) {
    QByteArray bytes;
    QXmlStreamWriter svg(&bytes);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    svg.writeStartElement("svg");
    svg.writeDefaultNamespace("http://www.w3.org/2000/svg");
    const QSizeF size = layout.GetSize();
    const qreal points = CPaperLayout::kUnitsPerPoint;
    // A page 5950 units wide becomes 595.0pt, with 5950.0 in the viewBox.
    svg.writeAttribute("width", Number(size.width() / points) + "pt");
    svg.writeAttribute("height", Number(size.height() / points) + "pt");
    svg.writeAttribute("viewBox", "0 0 " + Number(size.width()) + " " + Number(size.height()));
    svg.writeAttribute("font-family", "DejaVu Sans, sans-serif");
    Rect(svg, QRectF(QPointF(0, 0), size), "#ffffff", Qt::white);
    for (const QLineF& line : layout.GetLines()) {
        svg.writeEmptyElement("line");
        svg.writeAttribute("x1", Number(line.x1()));
        svg.writeAttribute("y1", Number(line.y1()));
        svg.writeAttribute("x2", Number(line.x2()));
        svg.writeAttribute("y2", Number(line.y2()));
        svg.writeAttribute("stroke", CPaperPainter::Muted().name(QColor::HexRgb));
        svg.writeAttribute("stroke-width", "5");
    }
    for (const QRectF& box : layout.GetBoxes()) {
        Rect(svg, box, "none", CPaperPainter::Muted());
    }
    const std::span<const ColourSwatch> swatches = GetColourSwatches();
    for (const CPaperLayout::Swatch& swatch : layout.GetSwatches()) {
        if (swatch.colour >= 0) {
            const ColourSwatch& look = swatches[static_cast<std::size_t>(swatch.colour)];
            Rect(svg, swatch.rect, QColor::fromRgb(look.coat).name(QColor::HexRgb),
                 CChartPainter::Outline());
        }
    }
    for (const CPaperLayout::Text& text : layout.GetTexts()) {
        Text(svg, text);
    }
    svg.writeEndElement();
    svg.writeEndDocument();
    return bytes;
}
