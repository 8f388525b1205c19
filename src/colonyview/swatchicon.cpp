/*
 * Paints a colour's swatch into a transparent square pixmap in layers: coat, hatching, then eye. A
 * colour outside the swatch table gives a null pixmap.
 */
#include "colonyview/swatchicon.h"

#include "genetics/colourswatches.h"

#include <QPainter>

namespace {
QColor EyeOf(EyeColour eyes) {
    switch (eyes) {
    case EyeColour::Black:
        return Qt::black;
    case EyeColour::Ruby:
        return QColor(0x9b, 0x11, 0x1e);
    case EyeColour::Pink:
        return QColor(0xf4, 0x8f, 0xb1);
    case EyeColour::None:
        break;
    }
    return {};
}
} // namespace

QPixmap CSwatchIcon::Draw(int colour, int size) {
    const std::span<const ColourSwatch> swatches = GetColourSwatches();
    if (colour < 0 || colour >= static_cast<int>(swatches.size())) {
        return {};
    }
    const ColourSwatch& swatch = swatches[static_cast<std::size_t>(colour)];
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the one-pixel outline falls on whole pixels: at size 16 the box runs from
    // 0.5 to 15.5.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(QColor(QRgb(swatch.coat)));
    painter.drawRect(box);
    if (swatch.hatched) {
        // The pattern brush paints only its lines, so the coat drawn before shows between them.
        painter.setBrush(QBrush(QColor(0x70, 0x70, 0x70), Qt::BDiagPattern));
        painter.drawRect(box);
    }
    if (swatch.eyes != EyeColour::None) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(EyeOf(swatch.eyes));
        const double eye = size / 4.0;
        // At size 16 the eye is 4 wide, with its left edge at 9.92 and its top at 3.52.
        painter.drawEllipse(QRectF(size * 0.62, size * 0.22, eye, eye));
    }
    return pixmap;
}
