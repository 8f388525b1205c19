#pragma once

#include "docview/listingfont.h"
#include "report/listing.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QPalette;

inline constexpr int kScreenMargin = 5;
inline constexpr int kWrapMargin = kScreenMargin;
// The left margin on paper, in device units at kPaperResolution dots per inch (0.2 in).
inline constexpr int kPaperMargin = 120;
inline constexpr int kPaperResolution = 600;

// The steps the view hands to its scroll bars, in pixels.
struct ScrollSizes {
    QSize total;
    QSize page;
    QSize line;
};

// Measures and draws the listing's lines: on the screen in the screen font with the palette's
// colours, on a printer (the device the printer marker holds) in the print font. The same code
// paints the view, a printed or previewed page and any QImage.
class CListingDrawing {
public:
    CListingDrawing(const CListing& listing, const QPalette& palette);

    // Width (widest line plus the margin) and height of the listing in the screen font on
    // device, measured anew; kept until the next call.
    QSize MeasureScreen(const QPaintDevice* device);
    // From the last measured extent and a client area of cw x ch pixels.
    ScrollSizes ComputeScrollSizes(const QPaintDevice* device, int cw, int ch) const;

    void PrepareDC(QPainter& painter) const;
    // The lines that meet area, given in listing coordinates (the painter is translated so
    // that line 0 is at y 0); nothing for an empty listing.
    void DrawLines(QPainter& painter, const QRect& area) const;
    void Draw(QPainter& painter, const QRect& area) const;

    void SetPrinterDC(const QPaintDevice* device) { m_printerDevice = device; }
    void ClearPrinterDC() { m_printerDevice = nullptr; }
    bool IsPrinter(const QPaintDevice* device) const {
        return device != nullptr && device == m_printerDevice;
    }
    // The cell height of a line in the font the painter would draw with on device.
    int LineHeight(const QPaintDevice* device) const;

    const CListing& GetListing() const { return m_listing; }
    const CListingFont& GetScreenFont() const { return m_screenFont; }
    const CListingFont& GetPrintFont() const { return m_printFont; }

private:
    // The left margin of every line on device.
    int LeftMargin(const QPaintDevice* device) const;
    // Where a line's pieces begin, with the x of each, kept for lines longer than one piece.
    struct PieceStarts {
        std::size_t lineSize = 0;
        std::vector<std::size_t> offsets;
        std::vector<double> xs;
    };

    const QFont& FontFor(const QPaintDevice* device) const;
    // Line index with its first character cell at x and its baseline at baseline.
    void DrawLine(QPainter& painter, const QFontMetricsF& metrics, int index, int x, int baseline,
                  const QRect& area) const;

    const CListing& m_listing;
    QColor m_textColour;
    QColor m_backgroundColour;
    CListingFont m_screenFont;
    CListingFont m_printFont;
    const QPaintDevice* m_printerDevice = nullptr;

    QSize m_total{kScreenMargin, 0};
    std::map<int, PieceStarts> m_longLines;
};
