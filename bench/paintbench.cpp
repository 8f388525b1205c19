// Painting the view offscreen into the image of a 1000 x 700 window: the worst-case report
// (over a thousand lines) at the top and scrolled to the middle, set beside a 60-line listing,
// and scrolling the long listing by a page. A paint should cost what the visible lines cost,
// not what the listing holds. Beside them, the chart of the worst-case cross in a chart pane
// of the same size, set beside the report's paint.
#include "ratioreporter.h"

#include "chart/chartdata.h"
#include "chart/chartview.h"
#include "docview/tamrikdoc.h"
#include "docview/tamrikview.h"
#include "genetics/model.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
class CSilentSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

// The program's objects and a view of 1000 x 700 pixels, showing the worst-case report or
// its first lines.
struct PaintSetup {
    explicit PaintSetup(int keptLines) {
        const Genotype parent1 = {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}};
        const Genotype parent2 = {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}};
        settings.SelectOutputLanguage(LanguageEnglish);
        model.theParentState.SetGenotype(0, parent1);
        model.theParentState.SetGenotype(1, parent2);
        model.theParentState.Calculate();
        if (keptLines > 0) {
            std::vector<std::string> lines;
            for (int i = 0; i < keptLines; ++i) {
                lines.emplace_back(listing.GetLine(i));
            }
            listing.Clear();
            for (const std::string& line : lines) {
                listing.AddLine(line);
            }
        }
        view.resize(1000, 700);
        view.show();
        view.OnUpdate(true);
        QApplication::processEvents();
    }

    void Paint() { view.viewport()->render(&image); }

    CListing listing;
    CSettings settings{1280, 1024};
    CModel model{listing, settings};
    CResourceSet resources = CResourceSet::BuiltIn();
    CSilentSink messages;
    CTamrikDoc document{listing, model, settings, resources, messages, nullptr};
    CTamrikView view{document, listing, model, settings, resources, messages};
    QImage image{1000, 700, QImage::Format_RGB32};
};

constexpr int kShortListing = 60;

void PaintShortListing(benchmark::State& state) {
    PaintSetup setup(kShortListing);
    for (auto _ : state) {
        setup.Paint();
    }
    state.counters["lines"] = setup.listing.GetLineCount();
}

void PaintLongListingAtTop(benchmark::State& state) {
    PaintSetup setup(0);
    for (auto _ : state) {
        setup.Paint();
    }
    state.counters["lines"] = setup.listing.GetLineCount();
}

void PaintLongListingInTheMiddle(benchmark::State& state) {
    PaintSetup setup(0);
    QScrollBar* const bar = setup.view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) {
        setup.Paint();
    }
    state.counters["lines"] = setup.listing.GetLineCount();
}

// A page down, or up again, from the middle, and the paint it brings.
void ScrollLongListingByAPage(benchmark::State& state) {
    PaintSetup setup(0);
    QScrollBar* const bar = setup.view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                : QAbstractSlider::SliderPageStepSub);
        down = !down;
        setup.Paint();
    }
    state.counters["lines"] = setup.listing.GetLineCount();
}

// The chart of the worst-case cross, both its sets, as the chart pane paints it once laid out.
void PaintWorstCaseChart(benchmark::State& state) {
    PaintSetup setup(0);
    const ParentGenotypes parents = setup.model.theParentState.NormalisedParents();
    CChartData chart = CChartData::FromCross(setup.model.theColourTable, setup.model.theLocusTable,
                                             parents, LanguageEnglish);
    chart.AddExpected(setup.model.theColourTable, setup.model.theLocusTable, parents);
    CChartView view;
    view.resize(1000, 700);
    view.show();
    view.SetChart(&chart);
    QApplication::processEvents();
    for (auto _ : state) {
        view.viewport()->render(&setup.image);
    }
    state.counters["bars"] = static_cast<double>(view.GetLayout()->GetBars().size());
}

BENCHMARK(PaintShortListing)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintLongListingAtTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintLongListingInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollLongListingByAPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintWorstCaseChart)->Unit(benchmark::kMicrosecond);

void PrintRatio(const CRatioReporter& reporter, const char* what, const char* name) {
    const double measured = reporter.GetMicroseconds(name);
    const double floor = reporter.GetMicroseconds("PaintShortListing");
    if (measured < 0 || floor <= 0) {
        return;
    }
    std::printf("%-38s %8.1f us, 60 lines %7.1f us, ratio %5.2f (goal: at most 1.5)\n", what,
                measured, floor, measured / floor);
}

void PrintChartRatio(const CRatioReporter& reporter) {
    const double measured = reporter.GetMicroseconds("PaintWorstCaseChart");
    const double floor = reporter.GetMicroseconds("PaintLongListingAtTop");
    if (measured < 0 || floor <= 0) {
        return;
    }
    std::printf("%-38s %8.1f us, report %7.1f us, ratio %5.2f (goal: at most 3)\n",
                "paint, chart of the worst-case cross:", measured, floor, measured / floor);
}
} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    return CRatioReporter::RunAndPrint(argc, argv, [](const CRatioReporter& reporter) {
        std::printf("\n");
        PrintRatio(reporter, "paint, worst-case report at the top:", "PaintLongListingAtTop");
        PrintRatio(reporter, "paint, scrolled to the middle:", "PaintLongListingInTheMiddle");
        PrintRatio(reporter, "scroll by a page and paint:", "ScrollLongListingByAPage");
        PrintChartRatio(reporter);
    });
}
