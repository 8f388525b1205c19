#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The console report, plus the time per iteration of every benchmark (the median when it
// was repeated), so that the figures can be set beside each other after the run.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    // The whole of a benchmark program's main: runs the benchmarks the arguments choose, then
    // hands their times to printRatios. Returns the exit code.
    static int RunAndPrint(int& argc, char** argv,
                           const std::function<void(const CRatioReporter&)>& printRatios);

    void ReportRuns(const std::vector<Run>& reports) override;

    // Microseconds per iteration, or a negative value when the benchmark did not run.
    double GetMicroseconds(const std::string& name) const;

private:
    std::map<std::string, double> m_microseconds;
};
