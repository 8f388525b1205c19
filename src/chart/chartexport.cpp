/*
 * Draws a chart without a window and saves it as PNG or SVG. Both formats start from the same
 * Layout, so they share sizes, line breaks and font; Save picks the format by the name's ending
 * and builds all bytes in memory before it touches the file.
 */
#include "chart/chartexport.h"

#include "chart/chartdata.h"
#include "chart/chartlayout.h"
#include "chart/chartpainter.h"
#include "chart/chartsvg.h"
#include "report/atomicfile.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

namespace {
// 96 / 0.0254 is 3779.5, rounded up.
constexpr int kDotsPerMetre = 3780; // 96 dots an inch

// The pixels start undefined, so the painting has to cover the whole picture. The density is set
// because the font is sized in points.
QImage Surface(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
}

bool IsSvg(const QString& path) {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}
} // namespace

QFont CChartExport::Font() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

// The single pixel only lends its density for measuring text. Height 0 lets the rows decide the
// height, and kWidth is a least width that wide content can exceed.
CChartLayout CChartExport::Layout(const CChartData& data) {
    QImage device = Surface(QSize(1, 1));
    return CChartLayout(data, Font(), &device, QSize(kWidth, 0));
}

QImage CChartExport::Image(const CChartData& data) {
    const CChartLayout layout = Layout(data);
    QImage image = Surface(layout.GetSize());
    QPainter painter(&image);
    CChartPainter::Paint(painter, layout, Qt::black, Qt::white);
    return image;
}

QByteArray CChartExport::Svg(const CChartData& data) {
    return CChartSvg::Write(Layout(data));
}

bool CChartExport::IsChartFile(const QString& path) {
    return IsSvg(path) || path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
}

bool CChartExport::Save(const CChartData& data, const QString& path, std::string& error) {
    const auto failed = [&](const QString& why) {
        error = "cannot write the chart to \"" + path.toStdString() + "\": " + why.toStdString();
        return false;
    };
    // Checked first, so that below a name that is not SVG must be PNG.
    if (!IsChartFile(path)) {
        return failed(QStringLiteral("the name must end in .png or .svg"));
    }
    QByteArray bytes;
    if (IsSvg(path)) {
        bytes = Svg(data);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Image(data).save(&buffer, "PNG")) {
            return failed(QStringLiteral("the picture could not be encoded"));
        }
    }
    // Saved as every file of the program is, so that a failed save keeps the old chart.
    return CAtomicFile::Write(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
}
