#include "chart/chartview.h"

#include "chart/chartpainter.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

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
    const QSize room = viewport()->size();
    if (m_data == nullptr) {
        m_layout.reset();
    } else {
        m_layout.emplace(*m_data, font(), viewport(), room);
    }
    const QSize size = m_layout ? m_layout->GetSize() : QSize();
    horizontalScrollBar()->setRange(0, std::max(size.width() - room.width(), 0));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(size.height() - room.height(), 0));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(std::max(fontMetrics().height(), 1));
    viewport()->update();
}
