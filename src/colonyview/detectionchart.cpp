/*
 * Draws a bar chart with QPainter: an axis from 0 to 1, one bar for each chance, and a dashed line
 * across the bars at the confidence. SetBars stores the values and asks for a repaint. Painting
 * and the tool tips both take their geometry from Plot and Bar, so a tip belongs to the bar drawn
 * under the mouse. All sizes come from the widget's font, so the chart grows with it.
 */
#include "colonyview/detectionchart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kChartLines = 8; // of the font's height, the plot's
constexpr int kLabelledEvery = 5;
} // namespace

CDetectionChart::CDetectionChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only a repaint is needed: the size hints depend on the font, not on the number of bars.
void CDetectionChart::SetBars(std::vector<double> detections, std::vector<QString> tips,
                              double confidence) {
    m_detections = std::move(detections);
    m_tips = std::move(tips);
    m_confidence = confidence;
    update();
}

QSize CDetectionChart::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // The two lines beyond the plot's eight are the margins Plot takes: half a line above and one
    // and a half below. With a font 16 high the hint is 160, less 8 and 24, which leaves 128, or
    // eight lines.
    return {metrics.averageCharWidth() * 50, metrics.height() * (kChartLines + 2)};
}

QSize CDetectionChart::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 30, sizeHint().height()};
}

QRect CDetectionChart::Plot() const {
    const QFontMetrics metrics = fontMetrics();
    // "0.5" is the widest of the three axis labels, so it sets the left margin.
    const int left = metrics.horizontalAdvance("0.5") + metrics.averageCharWidth() * 2;
    const int top = metrics.height() / 2;
    return QRect(left, top, std::max(1, width() - left - metrics.averageCharWidth()),
                 std::max(1, height() - top - metrics.height() * 3 / 2));
}

// The index must be below the number of bars. With a plot 200 wide and 10 bars, a slot is 20, the
// gap 4 and the bar 16, starting 2 into its slot.
QRect CDetectionChart::Bar(std::size_t index) const {
    const QRect plot = Plot();
    const int count = static_cast<int>(m_detections.size());
    const int slot = plot.width() / std::max(1, count);
    const int gap = std::max(1, slot / 5);
    const int height = static_cast<int>(m_detections[index] * plot.height() + 0.5);
    // QRect's bottom() is the last row inside the rectangle, so the 1 added makes the bar end
    // exactly on the plot's bottom row. A chance of 0 gives height 0, and nothing is filled.
    return QRect(plot.left() + static_cast<int>(index) * slot + gap / 2, plot.bottom() - height + 1,
                 std::max(1, slot - gap), height);
}

void CDetectionChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect plot = Plot();
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(colours.color(QPalette::Text));
    for (const double value : {0.0, 0.5, 1.0}) {
        const int y = plot.bottom() - static_cast<int>(value * plot.height() + 0.5);
        const QString label = QString::number(value, 'g', 2);
        painter.drawText(QRect(0, y - metrics.height() / 2,
                               plot.left() - metrics.averageCharWidth(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (std::size_t index = 0; index < m_detections.size(); ++index) {
        const QRect bar = Bar(index);
        painter.fillRect(bar, isEnabled() ? colours.color(QPalette::Highlight)
                                          : colours.color(QPalette::Mid));
        const int young = static_cast<int>(index) + 1;
        // Numbers stand under bars 1, 5, 10, 15 and so on, to keep them from crowding.
        if (young == 1 || young % kLabelledEvery == 0) {
            painter.drawText(QRect(bar.center().x() - metrics.averageCharWidth() * 2,
                                   plot.bottom() + 2, metrics.averageCharWidth() * 4,
                                   metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(young));
        }
    }
    // Drawn after the bars so that the line stays visible across them; an empty chart shows no
    // line.
    if (!m_detections.empty()) {
        QPen dashed(colours.color(QPalette::Text));
        dashed.setStyle(Qt::DashLine);
        painter.setPen(dashed);
        const int y = plot.bottom() - static_cast<int>(m_confidence * plot.height() + 0.5);
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
}

bool CDetectionChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect plot = Plot();
        for (std::size_t index = 0; index < m_detections.size() && index < m_tips.size(); ++index) {
            const QRect bar = Bar(index);
            // The whole height of the plot counts, not just the bar's, so that a very short bar
            // can still show its tip.
            if (help->pos().x() >= bar.left() && help->pos().x() <= bar.right() &&
                help->pos().y() >= plot.top() && help->pos().y() <= plot.bottom()) {
                QToolTip::showText(help->globalPos(), m_tips[index], this);
                return true;
            }
        }
        QToolTip::hideText();
        // Ignoring the event lets Qt offer it to the parent widget, although it was handled here.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
