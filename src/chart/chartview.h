#pragma once

#include "chart/chartlayout.h"

#include <QAbstractScrollArea>

#include <optional>

class CChartData;

// The chart of the listing on screen, in the widget's font: laid out again only when the
// chart, the size or the font changes, to the width of the window where it can (names elided,
// whole in a bar's tool tip); larger than the window still, it scrolls.
class CChartView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CChartView(QWidget* parent = nullptr);

    // The chart to show, owned by the caller; none leaves the view empty.
    void SetChart(const CChartData* chart);
    const CChartLayout* GetLayout() const { return m_layout ? &*m_layout : nullptr; }
    // Paints the chart at the current scroll position, as the viewport shows it.
    void OnDraw(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Relayout();

    const CChartData* m_data = nullptr;
    std::optional<CChartLayout> m_layout;
};
