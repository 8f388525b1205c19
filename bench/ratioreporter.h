#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, plus the time per iteration of every benchmark (the median when it
// was repeated), so that the figures can be set beside each other after the run.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;

    // Microseconds per iteration, or a negative value when the benchmark did not run.
    double GetMicroseconds(const std::string& name) const;

private:
    std::map<std::string, double> m_microseconds;
};
