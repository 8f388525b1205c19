#include "chart/chartview.h"

#include "chart/chartpainter.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

CChartView::CChartView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("CChartView");
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void CChartView::SetChart(const CChartData* chart) {
    m_data = chart;
    Relayout();
}

void CChartView::OnDraw(QPainter& painter) const {
    if (!m_layout) {
        return;
    }
    painter.save();
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    CChartPainter::Paint(painter, *m_layout, palette().color(QPalette::Text));
    painter.restore();
}

void CChartView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    OnDraw(painter);
}

void CChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void CChartView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Relayout();
    }
}

void CChartView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CChartView::Relayout() {
    // Laid out for the room without scroll bars first: a chart taller than that is laid out
    // again beside the vertical bar it needs, so that its width never hides behind the bar.
    QSize room = maximumViewportSize();
    if (m_data == nullptr) {
        m_layout.reset();
    } else {
        m_layout.emplace(*m_data, font(), viewport(), room);
        if (m_layout->GetSize().height() > room.height() &&
            verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            room.rwidth() -= verticalScrollBar()->sizeHint().width();
            m_layout.emplace(*m_data, font(), viewport(), room);
        }
    }
    // The viewport as the bars the ranges show will leave it, worked out here rather than
    // read back, which would be the size before the bars change.
    const QSize size = m_layout ? m_layout->GetSize() : QSize();
    const QSize full = maximumViewportSize();
    QSize shown = full;
    for (int pass = 0; pass < 2; ++pass) {
        const bool tall = size.height() > shown.height();
        shown.setWidth(full.width() - (tall ? verticalScrollBar()->sizeHint().width() : 0));
        const bool wide = size.width() > shown.width();
        shown.setHeight(full.height() - (wide ? horizontalScrollBar()->sizeHint().height() : 0));
    }
    horizontalScrollBar()->setRange(0, std::max(size.width() - shown.width(), 0));
    horizontalScrollBar()->setPageStep(shown.width());
    verticalScrollBar()->setRange(0, std::max(size.height() - shown.height(), 0));
    verticalScrollBar()->setPageStep(shown.height());
    verticalScrollBar()->setSingleStep(std::max(fontMetrics().height(), 1));
    viewport()->update();
}

bool CChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_layout) {
        // A name elided to fit is read whole in the bar's tool tip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at =
            help->pos() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        for (const CChartLayout::Bar& bar : m_layout->GetBars()) {
            const QRect row = bar.swatch.united(bar.percent.rect);
            if (row.contains(at)) {
                QToolTip::showText(help->globalPos(), bar.title, viewport(), row);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
