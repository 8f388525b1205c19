/*
 * Measures a listing for the screen and draws the lines that fall into a given area, on the screen
 * or on paper. MeasureScreen has to run first: it sets the total size that ComputeScrollSizes
 * returns and records where the pieces of long lines start. Draw sets up the painter with
 * PrepareDC and then calls DrawLines, which takes font and line height from that painter. DrawLine
 * uses the recorded starts to skip the part of a long line left of the area.
 */
#include "docview/listingdrawing.h"

#include "docview/fontmeasure.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const char* const kFace = "Courir New";
constexpr int kScreenHeight = 100;
constexpr int kPrintHeight = 120;
// Scroll ranges are ints; a listing beyond them is cut, not wrapped around.
constexpr long long kLargestExtent = std::numeric_limits<int>::max() / 2;

// Only the upper end is limited. Two extents at the limit can still be added without leaving the
// int range.
int Clamped(long long value) {
    return static_cast<int>(std::min(value, kLargestExtent));
}
} // namespace

CListingDrawing::CListingDrawing(const CListing& listing, const QPalette& palette)
    : m_listing(listing), m_textColour(palette.color(QPalette::Text)),
      m_backgroundColour(palette.color(QPalette::Base)) {
    m_screenFont.SetFace(kFace, kScreenHeight, kFontWeightNormal, kFamilyModern);
    m_printFont.SetFace(kFace, kScreenHeight, kFontWeightNormal, kFamilyModern);
    m_printFont.SetHeight(kPrintHeight);
}

QSize CListingDrawing::MeasureScreen(const QPaintDevice* device) {
    const CFontMeasure measure(m_screenFont.GetFont(), device);
    // Starts from an earlier measurement may belong to other text or another font.
    m_longLines.clear();
    double width = 0;
    const int count = m_listing.GetLineCount();
    for (int i = 0; i < count; ++i) {
        const std::string_view line = m_listing.GetLine(i);
        if (line.size() <= CFontMeasure::kPieceSize) {
            width = std::max(width, measure.Advance(line));
            continue;
        }
        // Long lines keep where their pieces start, so that drawing a part of one starts
        // at the piece it needs.
        PieceStarts& starts = m_longLines[i];
        // Kept so that DrawLine can tell whether the starts still fit the line.
        starts.lineSize = line.size();
        double x = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::size_t end = CFontMeasure::PieceEnd(line, pos);
            starts.offsets.push_back(pos);
            starts.xs.push_back(x);
            x += measure.Advance(line.substr(pos, end - pos));
            pos = end;
        }
        width = std::max(width, x);
    }
    const int h = QFontMetrics(m_screenFont.GetFont(), device).height();
    // The text begins after the left margin, so the margin counts towards the width. The products
    // are formed as long long, to be cut only afterwards.
    m_total = QSize(Clamped(std::llround(width) + kScreenMargin),
                    Clamped(static_cast<long long>(count) * h));
    return m_total;
}

ScrollSizes CListingDrawing::ComputeScrollSizes(const QPaintDevice* device, int cw, int ch) const {
    // At least 1, as it is the divisor below.
    const int h = std::max(LineHeight(device), 1);
    int n = ch / h;
    // A page is one line less than fits, so one line stays in view when paging: with h = 16 and ch
    // = 100, 6 lines fit and a page is 5 * 16 = 80. It never falls below one line.
    n = n >= 2 ? n - 1 : 1;
    return {m_total, QSize(cw, n * h), QSize(cw, h)};
}

void CListingDrawing::PrepareDC(QPainter& painter) const {
    if (IsPrinter(painter.device())) {
        m_printFont.SelectInto(painter);
        // Paper gets the font alone; the palette's text and background colours are for the screen.
        return;
    }
    m_screenFont.SelectInto(painter);
    painter.setPen(m_textColour);
    painter.setBackground(m_backgroundColour);
    painter.setBackgroundMode(Qt::OpaqueMode);
}

void CListingDrawing::DrawLines(QPainter& painter, const QRect& area) const {
    const int count = m_listing.GetLineCount();
    if (count < 1 || area.isEmpty()) {
        return;
    }
    // The fractional metrics advance along a line, while the whole-pixel ones give the line
    // height, the same rounding as in MeasureScreen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QFontMetrics cell(painter.font(), painter.device());
    const int h = std::max(cell.height(), 1);
    const int x = LeftMargin(painter.device());
    const int first = std::max(area.top(), 0) / h;
    const int last = std::min(count - 1, (area.top() + area.height() - 1) / h);
    for (int i = first; i <= last; ++i) {
        DrawLine(painter, metrics, i, x, i * h + cell.ascent(), area);
    }
}

void CListingDrawing::Draw(QPainter& painter, const QRect& area) const {
    PrepareDC(painter);
    DrawLines(painter, area);
}

int CListingDrawing::LineHeight(const QPaintDevice* device) const {
    return QFontMetrics(FontFor(device), device).height();
}

int CListingDrawing::LeftMargin(const QPaintDevice* device) const {
    if (!IsPrinter(device)) {
        return kScreenMargin;
    }
    // The margin is given for kPaperResolution dots per inch, so a device of twice that gets twice
    // the pixels. Multiplying first keeps the integer division from losing the fraction early.
    return kPaperMargin * device->logicalDpiX() / kPaperResolution;
}

const QFont& CListingDrawing::FontFor(const QPaintDevice* device) const {
    return IsPrinter(device) ? m_printFont.GetFont() : m_screenFont.GetFont();
}

void CListingDrawing::DrawLine(QPainter& painter, const QFontMetricsF& metrics, int index, int x,
                               int baseline, const QRect& area) const {
    const std::string_view line = m_listing.GetLine(index);
    std::size_t pos = 0;
    double left = x;
    // Only the screen was measured; a printed line starts at its beginning and stops at the
    // paper's edge.
    const auto starts = m_longLines.find(index);
    // If the line's length has changed since it was measured, the recorded offsets could lie
    // outside it, so drawing then begins at the line's start.
    if (!IsPrinter(painter.device()) && starts != m_longLines.end() &&
        starts->second.lineSize == line.size()) {
        const std::vector<double>& xs = starts->second.xs;
        // Finds the first piece that starts right of the area's left edge; the one before it
        // covers the edge. With xs of 0, 2000 and 4000 and an edge at 2500 this is the third, so k
        // = 1 and drawing starts at 2000. An edge inside the margin gives -1, which is raised to
        // 0.
        const auto piece = std::upper_bound(xs.begin(), xs.end(), area.left() - x);
        const auto k = static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(std::distance(xs.begin(), piece) - 1, 0));
        pos = starts->second.offsets[k];
        left += xs[k];
    }
    // Ends at the first piece that would start beyond the right edge, so the rest of a long line
    // costs nothing.
    while (pos < line.size() && left <= area.right()) {
        const std::size_t end = CFontMeasure::PieceEnd(line, pos);
        const QString piece =
            QString::fromUtf8(line.data() + pos, static_cast<qsizetype>(end - pos));
        painter.drawText(QPointF(left, static_cast<double>(baseline)), piece);
        left += metrics.horizontalAdvance(piece);
        pos = end;
    }
}
