#include "chart/chartlayout.h"

#include "chart/chartdata.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QStringList>

#include <algorithm>
#include <span>

namespace {
QString Utf8(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The lines of text, each broken at blanks to fit width; a word wider than width stands alone.
QStringList Wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    return lines;
}

// The text, elided only where it is wider than width: an elision measures a little apart from
// the advance, and would cut a text that just fits.
QString Elided(const QString& text, const QFontMetrics& metrics, int width) {
    return metrics.horizontalAdvance(text) <= width
               ? text
               : metrics.elidedText(text, Qt::ElideRight, width);
}

// The widest word of the caption: narrower, a line would have to be cut.
int WidestWord(const std::vector<std::string>& caption, const QFontMetrics& metrics) {
    int widest = 0;
    for (const std::string& line : caption) {
        for (const QString& word : Utf8(line).split(u' ', Qt::SkipEmptyParts)) {
            widest = std::max(widest, metrics.horizontalAdvance(word));
        }
    }
    return widest;
}
} // namespace

CChartLayout::CChartLayout(const CChartData& data, const QFont& font, QPaintDevice* device,
                           QSize size)
    : m_font(font) {
    Build(data, device, size);
}

QSize CChartLayout::MinimumSize(const CChartData& data, const QFont& font, QPaintDevice* device) {
    return CChartLayout(data, font, device, QSize(0, 0)).GetSize();
}

QFont CChartLayout::GetBoldFont() const {
    QFont bold = m_font;
    bold.setBold(true);
    return bold;
}

QColor CChartLayout::EyeColourOf(EyeColour eyes) {
    switch (eyes) {
    case EyeColour::Black:
        return QColor(0x14, 0x12, 0x10);
    case EyeColour::Ruby:
        return QColor(0x9B, 0x11, 0x1E);
    case EyeColour::Pink:
        return QColor(0xF2, 0x8F, 0xA6);
    case EyeColour::None:
        break;
    }
    return {};
}

void CChartLayout::Build(const CChartData& data, QPaintDevice* device, QSize size) {
    const QFontMetrics metrics(m_font, device);
    const QFontMetrics boldMetrics(GetBoldFont(), device);
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
    m_pixelSize = m_font.pointSizeF() > 0 ? m_font.pointSizeF() * device->logicalDpiY() / 72.0
                                          : m_font.pixelSize();
    const int line = metrics.height();
    const int boldLine = boldMetrics.height();
    const int pad = std::max(line / 2, 2);
    const int gap = std::max(line / 3, 2);
    const int swatch = line;
    const int percentWidth = metrics.horizontalAdvance(QStringLiteral("100.00 %"));
    int minimumBar = 5 * line;
    const int panelGap = 2 * pad;
    // The width given, without its margins; 0 where the layout takes its natural width.
    const int room = size.width() > 0 ? std::max(size.width() - 2 * pad, 1) : 0;

    const std::vector<ChartSet>& sets = data.GetSets();
    const int panels = std::max(static_cast<int>(sets.size()), 1);
    // Headings only where two sets stand side by side; one set is the title's.
    const bool headings = sets.size() > 1;
    const int around = swatch + gap + gap + gap + percentWidth; // all of a row but name and bar
    // Each panel takes what its swatches, names and percentages need; the bars of all panels
    // share the rest alike, so that equal probabilities have equal bars.
    std::vector<int> nameWidths;
    int panelsMinimum = (panels - 1) * panelGap;
    int headingWidth = 0;
    for (const ChartSet& set : sets) {
        int names = 0;
        for (const ChartBar& bar : set.bars) {
            names = std::max(names, metrics.horizontalAdvance(Utf8(bar.name)));
        }
        nameWidths.push_back(names);
        int panel = around + names + minimumBar;
        if (headings) {
            panel = std::max(panel, boldMetrics.horizontalAdvance(Utf8(set.heading)));
        }
        headingWidth = std::max(headingWidth, boldMetrics.horizontalAdvance(Utf8(set.heading)));
        panelsMinimum += panel;
    }
    // Two sets stand side by side where the room allows, else one above the other.
    const bool stacked = sets.size() > 1 && room > 0 && room < panelsMinimum;
    int titleWidth = boldMetrics.horizontalAdvance(Utf8(data.GetTitle()));
    if (room > 0 && (stacked || sets.size() == 1)) {
        // A room narrower than the chart shortens the bars, then elides the names, the title
        // and the headings, down to what still reads, rather than scroll sideways.
        const int leastBar = 2 * line;
        const int leastName = 4 * line;
        const int names = std::max(room - around - leastBar, leastName);
        for (int& width : nameWidths) {
            width = std::min(width, names);
        }
        const int widestName = std::ranges::max(nameWidths);
        minimumBar = std::clamp(room - around - widestName, leastBar, minimumBar);
        titleWidth = std::min(titleWidth, room);
        headingWidth = std::min(headingWidth, room);
    }
    std::vector<int> fixedWidths;
    int widestPanel = 0;
    int widestFixed = 0;
    for (const int names : nameWidths) {
        fixedWidths.push_back(around + names);
        widestFixed = std::max(widestFixed, fixedWidths.back());
        widestPanel = std::max(widestPanel, fixedWidths.back() + minimumBar);
    }
    if (sets.size() == 1) {
        panelsMinimum = widestPanel;
    }
    const int contentMinimum = std::max({stacked ? widestPanel : panelsMinimum, titleWidth,
                                         WidestWord(data.GetCaption(), metrics)});
    const int width =
        std::max({size.width(), contentMinimum + 2 * pad, stacked ? headingWidth + 2 * pad : 0});
    int barRoom = 0;
    std::vector<int> panelLefts;
    if (stacked) {
        barRoom = std::max(width - 2 * pad - widestFixed, minimumBar);
        panelLefts.assign(sets.size(), pad);
    } else {
        int fixedTotal = (panels - 1) * panelGap;
        for (const int fixed : fixedWidths) {
            fixedTotal += fixed;
        }
        barRoom = std::max((width - 2 * pad - fixedTotal) / panels, minimumBar);
        for (int x = pad; const int fixed : fixedWidths) {
            panelLefts.push_back(x);
            x += fixed + barRoom + panelGap;
        }
    }

    m_texts.clear();
    m_bars.clear();
    int y = pad;
    m_texts.push_back({QRect(pad, y, width - 2 * pad, boldLine),
                       Elided(Utf8(data.GetTitle()), boldMetrics, width - 2 * pad), true});
    y += boldLine + pad;
    QStringList caption;
    for (const std::string& text : data.GetCaption()) {
        caption << Wrapped(Utf8(text), metrics, width - 2 * pad);
    }
    const int headingHeight = headings ? boldLine + gap : 0;
    std::size_t rows = 0;
    for (const ChartSet& set : sets) {
        rows = stacked ? rows + set.bars.size() : std::max(rows, set.bars.size());
    }
    // The headings, and the gaps between stacked sets.
    const int setsHeight = stacked ? panels * headingHeight + (panels - 1) * pad : headingHeight;
    const int fixedHeight = y + setsHeight + pad + static_cast<int>(caption.size()) * line + pad;
    // Rows share the height the window gives, between a line and a gap and two lines each.
    const int rowCount = static_cast<int>(rows);
    const int minimumRow = line + gap;
    const int offered = rowCount > 0 ? (size.height() - fixedHeight) / rowCount : minimumRow;
    const int rowHeight = std::clamp(offered, minimumRow, 2 * line);
    const int height = std::max(size.height(), fixedHeight + rowCount * rowHeight);

    std::vector<int> rowTops;
    int bottom = y;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const int top = stacked ? bottom + (set > 0 ? pad : 0) : y;
        if (headings) {
            const int right =
                !stacked && set + 1 < sets.size() ? panelLefts[set + 1] - panelGap : width - pad;
            const QRect place(panelLefts[set], top, right - panelLefts[set], boldLine);
            m_texts.push_back(
                {place, Elided(Utf8(sets[set].heading), boldMetrics, place.width()), true});
        }
        rowTops.push_back(top + headingHeight);
        bottom = std::max(bottom, top + headingHeight +
                                      static_cast<int>(sets[set].bars.size()) * rowHeight);
    }
    const int barHeight = std::max(line * 2 / 3, 3);
    const int dot = std::max(swatch / 3, 3);
    const std::span<const ColourSwatch> swatches = GetColourSwatches();
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const int x = panelLefts[set];
        const int nameX = x + swatch + gap;
        const int barX = nameX + nameWidths[set] + gap;
        int rowTop = rowTops[set];
        for (const ChartBar& entry : sets[set].bars) {
            const int middle = rowTop + rowHeight / 2;
            const ColourSwatch& look = swatches[static_cast<std::size_t>(entry.colour)];
            Bar bar;
            bar.colour = entry.colour;
            bar.coat = QColor::fromRgb(look.coat);
            bar.hatched = look.hatched;
            bar.eyes = look.eyes;
            bar.swatch = QRect(x, middle - swatch / 2, swatch, swatch);
            if (look.eyes != EyeColour::None) {
                bar.eye = QRect(bar.swatch.center().x() - dot / 2, middle - dot / 2, dot, dot);
            }
            const int length = std::max(barRoom * entry.permyriad / 10000, 1);
            bar.bar = QRect(barX, middle - barHeight / 2, length, barHeight);
            bar.name = {QRect(nameX, middle - line / 2, nameWidths[set], line),
                        Elided(Utf8(entry.name), metrics, nameWidths[set])};
            bar.percent = {QRect(barX + length + gap, middle - line / 2, percentWidth, line),
                           Utf8(entry.PercentText())};
            bar.title = Utf8(entry.Title());
            m_bars.push_back(bar);
            rowTop += rowHeight;
        }
    }
    y = bottom + pad;
    for (const QString& text : caption) {
        m_texts.push_back({QRect(pad, y, width - 2 * pad, line), text});
        y += line;
    }
    m_size = QSize(width, height);
}
