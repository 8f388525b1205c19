/*
 * Runs the benchmarks with the usual console output and keeps each one's time under its function
 * name, so that printRatios can look the times up after the run.
 */
#include "ratioreporter.h"

int CRatioReporter::RunAndPrint(int& argc, char** argv,
                                const std::function<void(const CRatioReporter&)>& printRatios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter);
    return 0;
}

void CRatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred || run.iterations == 0) {
            continue;
        }
        // With repetitions the single runs overwrite each other until the median, reported after
        // them, takes the entry.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Iteration || median) {
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // The function name leaves out suffixes such as /iterations:1. 0.5 s over 1000
            // iterations is stored as 500.
            m_microseconds[run.run_name.function_name] = seconds * 1e6;
        }
    }
}

double CRatioReporter::GetMicroseconds(const std::string& name) const {
    const auto it = m_microseconds.find(name);
    return it == m_microseconds.end() ? -1.0 : it->second;
}
