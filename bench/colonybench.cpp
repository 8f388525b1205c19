// The colony's inference of every animal, the planner's ranking of 20 sires x 20 dams and the
// test matings of one animal with every mate, and the kinship of 10,000 animals with 2,000 of
// them alive, each as a tamrik-cli process on registers bred by the register generator, beside
// tamrik-cli infer of two open parents with five young as a process in the same run; and their
// peak memory.
#include "cliprocess.h"
#include "ratioreporter.h"
#include "registergenerator.h"

#include "genetics/model.h"
#include "inference/genotypespace.h"
#include "register/register.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
const std::string kOpen = "-- -- -- -- --";

using Exit = CCliProcess::Exit;

// The registers, written once into a folder of their own, and how each run ended.
class CRegisters {
public:
    // A folder of this run's own, so that runs side by side never remove each other's files.
    CRegisters() {
        std::string name =
            (std::filesystem::temp_directory_path() / "tamrik-colonybench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            std::perror(name.c_str());
            std::exit(1);
        }
        m_folder = name;
    }
    ~CRegisters() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The file of a register of that many animals, a share of them with known genotypes and
    // a share alive.
    std::string File(int animals, double genotypes, double living = 1.0) {
        const std::string path =
            (m_folder / ("r" + std::to_string(animals) + "_" +
                         std::to_string(static_cast<int>(genotypes * 100)) + "_" +
                         std::to_string(static_cast<int>(living * 100)) + ".csv"))
                .string();
        if (!std::filesystem::exists(path)) {
            RegisterShape shape;
            shape.animals = animals;
            shape.genotypes = genotypes;
            shape.living = living;
            std::ofstream(path) << CRegisterGenerator(m_loci, m_colours, shape).Generate();
        }
        return path;
    }
    // A breeding colony of that many animals: pairs kept for life, colours recorded at random,
    // an unnamed one as "unknown colour".
    std::string Breeding(int animals) {
        const std::string path = (m_folder / ("b" + std::to_string(animals) + ".csv")).string();
        if (!std::filesystem::exists(path)) {
            RegisterShape shape;
            shape.animals = animals;
            shape.generations = animals >= 10000 ? 12 : 8;
            shape.pairsForLife = true;
            shape.unknownRecorded = true;
            std::ofstream(path) << CRegisterGenerator(m_loci, m_colours, shape).Generate();
        }
        return path;
    }
    // The first 20 males and 20 females of the register.
    std::vector<std::string> Candidates(const std::string& file) {
        const CGenotypeSpace space(m_loci);
        RegisterError error;
        const std::optional<CRegister> colony = CRegister::ReadFile(file, m_colours, space, error);
        std::string sires;
        std::string dams;
        int males = 0;
        int females = 0;
        for (int animal = 0; colony && animal < colony->GetAnimalCount(); ++animal) {
            const Sex sex = colony->GetSex(animal);
            std::string& list = sex == Sex::Male ? sires : dams;
            int& count = sex == Sex::Male ? males : females;
            if (sex != Sex::Unknown && count < 20) {
                list += (list.empty() ? "" : ",") + colony->GetId(animal);
                ++count;
            }
        }
        return {"--sires", sires, "--dams", dams};
    }
    // The last male of the register without a recorded colour (of the youngest generation, with
    // the most relatives and genotypes), else the last male.
    std::string TestedMale(const std::string& file) {
        const CGenotypeSpace space(m_loci);
        RegisterError error;
        const std::optional<CRegister> colony = CRegister::ReadFile(file, m_colours, space, error);
        std::string male;
        std::string uncoloured;
        for (int animal = 0; colony && animal < colony->GetAnimalCount(); ++animal) {
            if (colony->GetSex(animal) == Sex::Male) {
                male = colony->GetId(animal);
                if (colony->GetAnimal(animal).colour < 0) {
                    uncoloured = male;
                }
            }
        }
        return uncoloured.empty() ? male : uncoloured;
    }
    std::map<std::string, Exit> exits;

private:
    std::filesystem::path m_folder;
    CSettings m_settings{800, 600};
    CLocusTable m_loci;
    CColourTable m_colours{m_loci, m_settings};
};

CRegisters& Registers() {
    static CRegisters registers;
    return registers;
}

void Process(benchmark::State& state, const std::string& name,
             const std::vector<std::string>& arguments) {
    // A register beyond the program's bound is refused (exit status 3): a figure, not a message.
    static const CCliProcess cli(TAMRIK_CLI, CCliProcess::Errors::Discarded);
    Exit exit;
    for (auto _ : state) {
        exit = cli.Run(arguments);
        if (exit.status < 0) {
            state.SkipWithError("tamrik-cli did not run");
            break;
        }
    }
    Registers().exits[name] = exit;
}

std::vector<std::string> Colony(int animals, double genotypes) {
    return {"colony", Registers().File(animals, genotypes), "--tsv"};
}

std::vector<std::string> Plan(double genotypes) {
    const std::string file = Registers().File(200, genotypes);
    std::vector<std::string> arguments = {"plan", file, "--target", "Black", "--tsv"};
    const std::vector<std::string> candidates = Registers().Candidates(file);
    arguments.insert(arguments.end(), candidates.begin(), candidates.end());
    return arguments;
}

std::vector<std::string> TestMate(double genotypes) {
    const std::string file = Registers().File(200, genotypes);
    return {"testmate", file, Registers().TestedMale(file), "--tsv"};
}

void Register(const std::string& name, const std::vector<std::string>& arguments) {
    benchmark::RegisterBenchmark(name.c_str(), Process, name, arguments)
        ->Unit(benchmark::kMillisecond);
}

void PrintCase(const CRatioReporter& reporter, const char* what, const std::string& name,
               double floor, const char* goal) {
    const double time = reporter.GetMicroseconds(name);
    const Exit exit = Registers().exits[name];
    if (time < 0) {
        return;
    }
    if (exit.status != 0) {
        std::printf("%-46s refused, exit status %d, after %8.2f ms\n", what, exit.status,
                    time / 1e3);
        return;
    }
    std::printf("%-46s %10.2f ms, %7.1f times infer (goal: %s), peak %6.1f MB\n", what, time / 1e3,
                time / floor, goal, static_cast<double>(exit.peakKiB) / 1024.0);
}
} // namespace

int main(int argc, char** argv) {
    Register("ProcessInfer", {"infer", kOpen, kOpen, "Golden Agouti", "Black", "Argente Golden",
                              "Dark Eyed Honey (DEH)", "Pink Eyed White (PEW)", "--tsv"});
    // As asked: 8 generations, a quarter of the matings inbred, 90% of the colours recorded.
    Register("ProcessColony200", Colony(200, 0.0));
    Register("ProcessColony1000", Colony(1000, 0.0));
    Register("ProcessPlan200", Plan(0.0));
    Register("ProcessTestmate200", TestMate(0.0));
    Register("ProcessKinship10000", {"kinship", Registers().File(10000, 0.0, 0.2), "--tsv"});
    // Breeding colonies, exact where the work fits and approximate where not.
    for (const int animals : {200, 1000, 10000}) {
        Register("ProcessBreeding" + std::to_string(animals),
                 {"colony", Registers().Breeding(animals), "--tsv"});
    }
    {
        const std::string file = Registers().Breeding(10000);
        std::vector<std::string> arguments = {"plan", file, "--target", "Black", "--tsv"};
        const std::vector<std::string> candidates = Registers().Candidates(file);
        arguments.insert(arguments.end(), candidates.begin(), candidates.end());
        Register("ProcessBreedingPlan10000", arguments);
    }
    // The same with half and with nine in ten of the genotypes known, as after test matings.
    for (const auto& [suffix, known] : {std::pair{"Half", 0.5}, std::pair{"Known", 0.9}}) {
        Register(std::string("ProcessColony200") + suffix, Colony(200, known));
        Register(std::string("ProcessColony1000") + suffix, Colony(1000, known));
        Register(std::string("ProcessPlan200") + suffix, Plan(known));
        Register(std::string("ProcessTestmate200") + suffix, TestMate(known));
    }
    return CRatioReporter::RunAndPrint(argc, argv, [](const CRatioReporter& reporter) {
        const double infer = reporter.GetMicroseconds("ProcessInfer");
        if (infer <= 0) {
            return;
        }
        std::printf("\ntamrik-cli infer process, open x open, five young: %8.2f ms\n", infer / 1e3);
        PrintCase(reporter, "kinship, 10000 animals, 2000 of them living", "ProcessKinship10000",
                  infer, "at most 100, under 1 GB");
        std::printf("\nbreeding colonies (pairs for life, unknown colour recorded):\n");
        PrintCase(reporter, "colony, 200 animals", "ProcessBreeding200", infer, "at most 100");
        PrintCase(reporter, "colony, 1000 animals", "ProcessBreeding1000", infer,
                  "at most 5 x 200");
        PrintCase(reporter, "colony, 10000 animals", "ProcessBreeding10000", infer,
                  "at most 300, under 1 GB");
        PrintCase(reporter, "plan --target, 20 x 20 of 10000 animals", "ProcessBreedingPlan10000",
                  infer, "none set");
        const double breeding200 = reporter.GetMicroseconds("ProcessBreeding200");
        const double breeding1000 = reporter.GetMicroseconds("ProcessBreeding1000");
        if (breeding200 > 0 && breeding1000 > 0) {
            std::printf("%-46s %10.2f    (goal: at most 5)\n", "ratio 1000 / 200 animals",
                        breeding1000 / breeding200);
        }
        for (const auto& [known, title] : {std::pair{"", "as asked (colours only)"},
                                           std::pair{"Half", "half the genotypes known"},
                                           std::pair{"Known", "nine in ten genotypes known"}}) {
            std::printf("\n%s:\n", title);
            const std::string suffix = known;
            PrintCase(reporter, "colony, 200 animals", "ProcessColony200" + suffix, infer,
                      "at most 100");
            PrintCase(reporter, "colony, 1000 animals", "ProcessColony1000" + suffix, infer,
                      "at most 5 x 200");
            PrintCase(reporter, "plan --target, 20 x 20 of 200 animals", "ProcessPlan200" + suffix,
                      infer, "at most 50");
            PrintCase(reporter, "testmate, one of 200 with every mate",
                      "ProcessTestmate200" + suffix, infer, "at most 50");
            const double small = reporter.GetMicroseconds("ProcessColony200" + suffix);
            const double large = reporter.GetMicroseconds("ProcessColony1000" + suffix);
            if (small > 0 && large > 0 &&
                Registers().exits["ProcessColony200" + suffix].status == 0 &&
                Registers().exits["ProcessColony1000" + suffix].status == 0) {
                std::printf("%-46s %10.2f    (goal: at most 5)\n", "ratio 1000 / 200 animals",
                            large / small);
            }
        }
    });
}
