// Wrapping one long line of words at the widest width: the time must grow with the text, not
// with its square. The 1 MB line is set beside the 100 KB line.
#include "ratioreporter.h"

#include "help/charactermeasure.h"
#include "help/helptext.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {
namespace fs = std::filesystem;

// A one-line text file of words, removed at the end of the run.
class CWordFile {
public:
    explicit CWordFile(std::size_t size) {
        m_path = fs::temp_directory_path() /
                 ("tamrik-helpbench-" + std::to_string(std::random_device()()) + ".txt");
        std::string text;
        while (text.size() < size) {
            text += "Gerbil ";
        }
        text.resize(size);
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~CWordFile() { fs::remove(m_path); }
    CWordFile(const CWordFile&) = delete;
    CWordFile& operator=(const CWordFile&) = delete;

    std::string GetPath() const { return m_path.string(); }

private:
    fs::path m_path;
};

void WrapOneLine(benchmark::State& state, std::size_t size) {
    const CWordFile file(size);
    const CCharacterMeasure measure;
    CListing listing;
    for (auto _ : state) {
        listing.Clear();
        CHelpText reader(listing, measure);
        std::string message;
        if (!reader.ReadTextFile(file.GetPath(), "", kHelpTabWidth, INT_MAX, message)) {
            state.SkipWithError("the text could not be read");
        }
        benchmark::DoNotOptimize(listing.GetLineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void WrapOneLine100K(benchmark::State& state) {
    WrapOneLine(state, 100 * 1000);
}

void WrapOneLine1M(benchmark::State& state) {
    WrapOneLine(state, 1000 * 1000);
}

BENCHMARK(WrapOneLine100K)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrapOneLine1M)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return CRatioReporter::RunAndPrint(argc, argv, [](const CRatioReporter& reporter) {
        const double small = reporter.GetMicroseconds("WrapOneLine100K");
        const double large = reporter.GetMicroseconds("WrapOneLine1M");
        if (small <= 0 || large < 0) {
            return; // a filter left some out: nothing to compare
        }
        std::printf("\none line of 100 KB at width 2147483647: %9.1f us\n", small);
        std::printf("one line of 1 MB at width 2147483647:   %9.1f us\n", large);
        std::printf("ratio 1 MB / 100 KB:                    %9.2f     (goal: at most 12)\n",
                    large / small);
    });
}
