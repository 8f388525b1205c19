/*
 * Lays out one line for each bar: the founder's text, the bar, and the value just after the bar's
 * end. The widest founder text and the widest value set the room left for bars, so all bars start
 * at the same x and share one scale. Widths are measured from the current font whenever they are
 * needed, not stored.
 */
#include "colonyview/founderbars.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kGap = 8;
constexpr int kLeastBar = 10; // characters of room for the longest bar
const QColor kBarColour(0x4a, 0x7a, 0xb0);
} // namespace

CFounderBars::CFounderBars(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CFounderBars::SetBars(std::vector<Bar> bars) {
    m_bars = std::move(bars);
    // The size hint follows the number of bars and their texts, so the layout must ask for it
    // again.
    updateGeometry();
    update();
}

int CFounderBars::LineHeight() const {
    return fontMetrics().height() + 4;
}

int CFounderBars::LabelWidth() const {
    int width = 0;
    for (const Bar& bar : m_bars) {
        width = std::max(width, fontMetrics().horizontalAdvance(bar.founder));
    }
    return width;
}

int CFounderBars::ValueWidth() const {
    int width = 0;
    for (const Bar& bar : m_bars) {
        width = std::max(width, fontMetrics().horizontalAdvance(bar.value));
    }
    return width;
}

QSize CFounderBars::sizeHint() const {
    const int least = kLeastBar * fontMetrics().averageCharWidth();
    return {LabelWidth() + ValueWidth() + least + 2 * kGap,
            static_cast<int>(m_bars.size()) * LineHeight()};
}

QRect CFounderBars::BarRect(int bar) const {
    const int left = LabelWidth() + kGap;
    // Room for the widest value is kept even beside the longest bar. With width 300, labels 50 and
    // values 60, bars start at 58 and have 166 of room; a length of 0.5 gives 83.
    const int room = std::max(1, width() - left - ValueWidth() - 2 * kGap);
    const double length = m_bars[static_cast<std::size_t>(bar)].length;
    // At least one pixel, so that a tiny share still shows.
    return {left, bar * LineHeight() + 2,
            std::max(1, static_cast<int>(length * static_cast<double>(room))), LineHeight() - 4};
}

void CFounderBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int at = 0; at < static_cast<int>(m_bars.size()); ++at) {
        const Bar& bar = m_bars[static_cast<std::size_t>(at)];
        const QRect line(0, at * LineHeight(), width(), LineHeight());
        painter.drawText(line.adjusted(0, 0, -(width() - LabelWidth()), 0),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.founder);
        const QRect shown = BarRect(at);
        painter.fillRect(shown, kBarColour);
        painter.drawText(QRect(shown.right() + kGap, line.top(), width(), line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.value);
    }
}

void CFounderBars::changeEvent(QEvent* event) {
    // Another font changes the line height and the text widths, and with them the size hint.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
