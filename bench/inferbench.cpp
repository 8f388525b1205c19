// What two fully open parents carry, from five young of five different colours: the fast way
// beside the plain way of crossing every one of the 944,784 pairs of genotypes with the
// calculator's cross, in the same run; then tamrik-cli infer as a whole process beside a
// worst-case cross process, and the infer process's peak memory; then the largest inputs, the
// most young in all, as whole processes beside the five young.
#include "cliprocess.h"
#include "ratioreporter.h"

#include "genetics/model.h"
#include "inference/inferenceanswer.h"
#include "inference/pairwiseinference.h"
#include "inference/parentinference.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
const std::vector<std::string> kColours = {"Golden Agouti", "Black", "Argente Golden",
                                           "Dark Eyed Honey (DEH)", "Pink Eyed White (PEW)"};
const std::string kOpen = "-- -- -- -- --";

struct OpenParents {
    explicit OpenParents(int eachColour) {
        Genotype open{};
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const int any = model.theLocusTable.GetLocus(locus).openAllele;
            open[locus] = {any, any};
        }
        genotypes = space.Allowing(open);
        for (const std::string& name : kColours) {
            young.push_back({model.theColourTable.FindColour(name, LanguageEnglish), eachColour});
        }
    }

    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
    CGenotypeSpace space{model.theLocusTable};
    std::vector<int> genotypes;
    std::vector<YoungColour> young;
};

InferenceWeights Fast(const OpenParents& open) {
    const COffspringColours offspring(open.space, open.model.theColourTable);
    return CParentInference(offspring, open.genotypes, open.genotypes, open.young).GetWeights();
}

void InferFastWith(benchmark::State& state, int eachColour) {
    const OpenParents open(eachColour);
    for (auto _ : state) {
        const CInferenceAnswer answer(open.space, Fast(open));
        benchmark::DoNotOptimize(answer.GetNext().data());
    }
}

void InferFast(benchmark::State& state) {
    InferFastWith(state, 1);
}

void InferSlow(benchmark::State& state) {
    OpenParents open(1);
    InferenceWeights weights;
    for (auto _ : state) {
        weights = CPairwiseInference(open.space, open.model.theColourTable, open.genotypes,
                                     open.genotypes, open.young)
                      .GetWeights();
        const CInferenceAnswer answer(open.space, weights);
        benchmark::DoNotOptimize(answer.GetNext().data());
    }
    if (!(weights == Fast(open))) {
        state.SkipWithError("the fast way gives another answer");
    }
}

// 2000 young of each colour: weights of some 60,000 bits.
void InferFastTenThousandYoung(benchmark::State& state) {
    InferFastWith(state, 2000);
}

// Runs tamrik-cli; its peak resident memory in KiB, or -1 when it failed.
long RunCli(const std::vector<std::string>& arguments) {
    static const CCliProcess cli(TAMRIK_CLI, CCliProcess::Errors::Shown);
    const CCliProcess::Exit exit = cli.Run(arguments);
    return exit.status == 0 ? exit.peakKiB : -1;
}

std::vector<std::string> InferArguments() {
    std::vector<std::string> arguments = {"infer", kOpen, kOpen};
    arguments.insert(arguments.end(), kColours.begin(), kColours.end());
    arguments.push_back("--tsv");
    return arguments;
}

// The most young in all, of one or two colours, for two fully open parents: the weights have
// some 100,000 bits, and the table prints hundreds of fractions of 30,000 digits.
struct LargestCase {
    const char* name;
    std::vector<std::string> arguments;
};
const std::vector<LargestCase> kLargest = {
    {"ProcessInferLargestTwoColoursTable",
     {"infer", kOpen, kOpen, "Golden Agouti=5000", "Black=5000", "--tsv"}},
    {"ProcessInferLargestTwoColoursListing",
     {"infer", kOpen, kOpen, "Golden Agouti=5000", "Black=5000"}},
    {"ProcessInferLargestOneColourTable", {"infer", kOpen, kOpen, "Golden Agouti=10000", "--tsv"}},
    {"ProcessInferLargestOneColourListing", {"infer", kOpen, kOpen, "Golden Agouti=10000"}},
};

void ProcessInferLargest(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        if (RunCli(arguments) < 0) {
            state.SkipWithError("tamrik-cli infer failed");
            break;
        }
    }
}

void ProcessInfer(benchmark::State& state) {
    const std::vector<std::string> arguments = InferArguments();
    for (auto _ : state) {
        if (RunCli(arguments) < 0) {
            state.SkipWithError("tamrik-cli infer failed");
            break;
        }
    }
}

// Aa Cc[b] Ee Gg Pp Spsp[+] x a- c[h]- e[f]- g- p- sp[+]-: 1024 gene combinations.
void ProcessWorstCaseCross(benchmark::State& state) {
    const std::vector<std::string> arguments = {"cross", "Aa Cc[b] Ee Gg Pp Spsp[+]",
                                                "a- c[h]- e[f]- g- p- sp[+]-"};
    for (auto _ : state) {
        if (RunCli(arguments) < 0) {
            state.SkipWithError("tamrik-cli cross failed");
            break;
        }
    }
}

BENCHMARK(InferFast)->Unit(benchmark::kMillisecond);
BENCHMARK(InferSlow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InferFastTenThousandYoung)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessInfer)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessWorstCaseCross)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    for (const LargestCase& largest : kLargest) {
        benchmark::RegisterBenchmark(largest.name, ProcessInferLargest, largest.arguments)
            ->Unit(benchmark::kMillisecond);
    }
    return CRatioReporter::RunAndPrint(argc, argv, [](const CRatioReporter& reporter) {
        const double fast = reporter.GetMicroseconds("InferFast");
        const double slow = reporter.GetMicroseconds("InferSlow");
        const double many = reporter.GetMicroseconds("InferFastTenThousandYoung");
        const double infer = reporter.GetMicroseconds("ProcessInfer");
        const double cross = reporter.GetMicroseconds("ProcessWorstCaseCross");
        if (fast <= 0 || slow < 0 || many < 0 || infer < 0 || cross <= 0) {
            return; // a filter left some out: nothing to compare
        }
        const double peak = static_cast<double>(RunCli(InferArguments())) / 1024.0;
        std::printf("\nopen x open, five colours, fast way:       %10.2f ms\n", fast / 1e3);
        std::printf("the same, crossing every pair:              %10.2f ms\n", slow / 1e3);
        std::printf("ratio slow / fast:                          %10.1f    (goal: at least 100)\n",
                    slow / fast);
        std::printf("fast way with 10000 young:                  %10.2f ms\n", many / 1e3);
        std::printf("tamrik-cli infer process:                   %10.2f ms\n", infer / 1e3);
        std::printf("worst-case tamrik-cli cross process:        %10.2f ms\n", cross / 1e3);
        std::printf("ratio infer / cross process:                %10.2f    (goal: at most 10)\n",
                    infer / cross);
        std::printf("peak memory of the infer process:           %10.1f MB (goal: under 100)\n",
                    peak);
        std::printf("\nthe most young in all, as whole processes: time, ratio to the five young's"
                    " process (goals: under 1 s, under 100 MB)\n");
        for (const LargestCase& largest : kLargest) {
            const double time = reporter.GetMicroseconds(largest.name);
            if (time < 0) {
                continue;
            }
            const double memory = static_cast<double>(RunCli(largest.arguments)) / 1024.0;
            std::printf("%-40s %8.1f ms %8.1f x %8.1f MB\n", largest.name + 7, time / 1e3,
                        time / infer, memory);
        }
    });
}
