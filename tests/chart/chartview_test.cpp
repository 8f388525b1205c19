#include "chart/chartview.h"
#include "chartfixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {
using ChartViewTest = ChartFixture;

// Views at 16 points lower than their charts: one as wide as its chart's natural width, which
// the vertical scroll bar then narrows, one narrower than the chart even stacked. Each chart
// takes the width beside the scroll bar: nothing is cut at the right, nothing scrolls sideways.
TEST_F(ChartViewTest, ATallChartInANarrowViewFitsBesideItsScrollBar) {
    QFont large = QApplication::font();
    large.setPointSizeF(16);
    const CChartData closed = Cross("Aa CC EE Gg PP", "Aa CC EE Gg PP");
    const CChartData open = Cross("A- C- E- G- P-", "aa C- E- G- pp", LanguageGerman);
    for (const auto& [data, width] : {std::pair{&closed, 0}, std::pair{&open, 400}}) {
        CChartView view;
        view.setFont(large);
        view.SetChart(data);
        const int natural = CChartLayout::MinimumSize(*data, large, view.viewport()).width();
        const int frame = view.width() - view.maximumViewportSize().width();
        view.resize(width > 0 ? width : natural + frame, 150);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_NE(view.GetLayout(), nullptr);
        SCOPED_TRACE(view.width());
        EXPECT_TRUE(view.verticalScrollBar()->isVisible());
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(view.GetLayout()->GetSize().width(), view.viewport()->width());
    }
}
} // namespace
