// The producers of the listing set beside the floor of merely appending their finished lines
// to a listing: the worst case of the calculator (every locus with four different pairs, so
// 1024 gene combinations and a report of over a thousand lines) and the colour list (972
// genotypes matched).
#include "ratioreporter.h"

#include "../tests/support/teststrings.h"
#include "colourlist/colourlist.h"
#include "genetics/model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// Aa Cc[b] Ee Gg Pp Spsp[+] x a- c[h]- e[f]- g- p- sp[+]-
struct WorstCase {
    WorstCase() {
        const Genotype parent1 = {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}};
        const Genotype parent2 = {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}};
        model.theParentState.SetGenotype(0, parent1);
        model.theParentState.SetGenotype(1, parent2);
        settings.SelectOutputLanguage(LanguageEnglish);
    }

    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
    const CTestStrings strings{LanguageEnglish};
};

std::vector<std::string> LinesOf(const CListing& listing) {
    std::vector<std::string> lines;
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        lines.emplace_back(listing.GetLine(i));
    }
    return lines;
}

// The floor: the listing is cleared and gets the finished lines, as every producer does.
void AppendLines(benchmark::State& state, const std::vector<std::string>& lines) {
    CListing listing;
    for (auto _ : state) {
        listing.Clear();
        for (const std::string& line : lines) {
            listing.AddLine(line);
        }
        benchmark::DoNotOptimize(listing.GetLineCount());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}

void WorstCaseCross(benchmark::State& state) {
    WorstCase worst;
    CModel& model = worst.model;
    const ParentGenotypes parents = model.theParentState.NormalisedParents();
    for (auto _ : state) {
        model.theColourTable.ClearResults();
        const CCrossCalculation cross(parents, model.theLocusTable, model.theColourTable,
                                      model.thePairDistribution);
        benchmark::DoNotOptimize(model.theColourTable.GetOrder().data());
    }
    if (model.theColourTable.GetCombinationCount() != 1024) {
        state.SkipWithError("the worst case does not give 1024 combinations");
    }
}

void WorstCaseCrossWithReport(benchmark::State& state) {
    WorstCase worst;
    for (auto _ : state) {
        worst.model.theParentState.Calculate();
        benchmark::DoNotOptimize(worst.listing.GetLineCount());
    }
}

void AppendReportLines(benchmark::State& state) {
    WorstCase worst;
    worst.model.theParentState.Calculate();
    AppendLines(state, LinesOf(worst.listing));
}

void ColourList(benchmark::State& state) {
    WorstCase worst;
    const CModel& model = worst.model;
    for (auto _ : state) {
        CColourList{worst.listing, model.theLocusTable, model.theColourTable, worst.strings};
        benchmark::DoNotOptimize(worst.listing.GetLineCount());
    }
}

void AppendColourListLines(benchmark::State& state) {
    WorstCase worst;
    CColourList{worst.listing, worst.model.theLocusTable, worst.model.theColourTable,
                worst.strings};
    AppendLines(state, LinesOf(worst.listing));
}

BENCHMARK(WorstCaseCross)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCaseCrossWithReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendReportLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColourList)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendColourListLines)->Unit(benchmark::kMicrosecond);

void PrintRatio(const CRatioReporter& reporter, const char* what, const char* producer,
                const char* floor) {
    const double produced = reporter.GetMicroseconds(producer);
    const double floored = reporter.GetMicroseconds(floor);
    if (produced < 0 || floored <= 0) {
        return; // a filter left one out: nothing to compare
    }
    std::printf("%-34s %9.1f us, floor %7.1f us, ratio %5.2f (goal: at most 3)\n", what, produced,
                floored, produced / floored);
}
} // namespace

int main(int argc, char** argv) {
    return CRatioReporter::RunAndPrint(argc, argv, [](const CRatioReporter& reporter) {
        std::printf("\n");
        if (const double cross = reporter.GetMicroseconds("WorstCaseCross"); cross >= 0) {
            std::printf("%-34s %9.1f us\n", "worst-case cross alone:", cross);
        }
        PrintRatio(reporter, "worst-case cross with its report:", "WorstCaseCrossWithReport",
                   "AppendReportLines");
        PrintRatio(reporter, "colour list:", "ColourList", "AppendColourListLines");
    });
}
