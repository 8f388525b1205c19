// The worst case of the calculator: every locus with four different pairs, so 1024 gene
// combinations and a report of over a thousand lines, set beside the floor of merely
// appending the finished lines to a listing.
#include "ratioreporter.h"

#include "genetics/model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
// Aa Cc[b] Ee Gg Pp Spsp[+] x a- c[h]- e[f]- g- p- sp[+]-
struct WorstCase {
    // Each locus crosses two heterozygous parents. Sharing one allele still leaves four pairs: {0,
    // 1} x {1, 2} gives 0/1, 0/2, 1/1 and 1/2.
    WorstCase() {
        const Genotype parent1 = {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}};
        const Genotype parent2 = {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}};
        model.theParentState.SetGenotype(0, parent1);
        model.theParentState.SetGenotype(1, parent2);
        settings.SelectOutputLanguage(LanguageEnglish);
    }

    // Members are built in the order declared, so listing and settings must stand before the model
    // constructed from them.
    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
};

void WorstCaseCross(benchmark::State& state) {
    WorstCase worst;
    CModel& model = worst.model;
    // Taken once before the loop, so the time measured leaves out normalising the parents.
    const ParentGenotypes parents = model.theParentState.NormalisedParents();
    for (auto _ : state) {
        model.theColourTable.ClearResults();
        // The constructor does the whole calculation and leaves its results in the colour table;
        // the object itself is not read afterwards. Clearing the table first is part of the time
        // measured.
        const CCrossCalculation cross(parents, model.theLocusTable, model.theColourTable,
                                      model.thePairDistribution);
        benchmark::DoNotOptimize(model.theColourTable.GetOrder().data());
    }
    // Looked at after the loop, so the check costs no measured time.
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
    // The floor reports the same counter, so the two line counts can be compared in the output.
    state.counters["lines"] = worst.listing.GetLineCount();
}

// One untimed calculation supplies the text, copied into strings of its own. Each timed pass then
// fills a new listing from empty, so building and destroying that listing count towards the floor.
void AppendFinishedLines(benchmark::State& state) {
    WorstCase worst;
    worst.model.theParentState.Calculate();
    std::vector<std::string> lines;
    for (int i = 0; i < worst.listing.GetLineCount(); ++i) {
        lines.emplace_back(worst.listing.GetLine(i));
    }
    for (auto _ : state) {
        CListing fresh;
        for (const std::string& line : lines) {
            fresh.AddLine(line);
        }
        benchmark::DoNotOptimize(fresh.GetLineCount());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}

// Registered under the function's name, which main uses to look up the time: rename both together.
BENCHMARK(WorstCaseCross)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCaseCrossWithReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendFinishedLines)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so what remains afterwards is reported
    // as unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double cross = reporter.GetMicroseconds("WorstCaseCross");
    const double report = reporter.GetMicroseconds("WorstCaseCrossWithReport");
    const double floor = reporter.GetMicroseconds("AppendFinishedLines");
    // The floor must also be above zero because it is the divisor below: a report of 900 us over a
    // floor of 300 us prints 3.00, just within the goal.
    if (cross < 0 || report < 0 || floor <= 0) {
        return 0; // a filter left some out: nothing to compare
    }
    std::printf("\nworst-case cross alone:            %9.1f us\n", cross);
    std::printf("worst-case cross with its report:  %9.1f us  (goal: under 1000 us)\n", report);
    std::printf("floor, appending the same lines:   %9.1f us\n", floor);
    std::printf("ratio cross-with-report / floor:   %9.2f     (goal: at most 3)\n", report / floor);
    return 0;
}
