// Any bytes read as a colony register, with the problems of its fields refused and kept:
// either an error of one line, or a register whose
// animals and parents hang together, whose header is told as a register's, and that writes
// back the same bytes. Edits taken from the
// input itself are either refused, leaving the bytes as they were, or give bytes that read back
// as the register edited.
#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/register.h"
#include "settings/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
struct Tables {
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CGenotypeSpace space{loci};
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckError(const RegisterError& error) {
    Require(!error.reason.empty() && error.line >= 0);
    Require(CRegister::FormatError("f", error).find('\n') == std::string::npos);
}

void CheckAnimals(const CRegister& colony) {
    const Pedigree pedigree = colony.GetPedigree();
    Require(static_cast<int>(pedigree.size()) == colony.GetAnimalCount());
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        const PedigreeAnimal& entry = pedigree[static_cast<std::size_t>(animal)];
        for (const int parent : {entry.sire, entry.dam}) {
            Require(parent >= -1 && parent < colony.GetAnimalCount() && parent != animal);
        }
        Require(colony.FindAnimal(colony.GetId(animal)) == animal);
        Require(animal == 0 || colony.GetLine(animal) > colony.GetLine(animal - 1));
    }
}

// The register read back from what it writes, as the same animals.
void CheckReadsBack(const CRegister& colony, const Tables& tables) {
    RegisterError error;
    const std::optional<CRegister> again =
        CRegister::Read(colony.Write(), tables.colours, tables.space, error);
    Require(again.has_value());
    Require(again->GetAnimalCount() == colony.GetAnimalCount());
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        Require(again->GetId(animal) == colony.GetId(animal));
        Require(again->GetLine(animal) == colony.GetLine(animal));
        const PedigreeAnimal& a = again->GetAnimal(animal);
        const PedigreeAnimal& b = colony.GetAnimal(animal);
        Require(a.sire == b.sire && a.dam == b.dam && a.colour == b.colour &&
                a.genotype == b.genotype);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Tables tables;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegisterError error;
    std::optional<CRegister> colony = CRegister::Read(bytes, tables.colours, tables.space, error);
    // Read with the problems of its fields kept: the same bytes, each problem at a field, and
    // none exactly where the register reads without.
    RegisterError kept;
    if (const std::optional<CRegister> lenient =
            CRegister::Read(bytes, tables.colours, tables.space, kept, FieldProblems::Keep)) {
        Require(lenient->Write() == bytes);
        Require(colony.has_value() == !lenient->HasProblems());
        for (const CellProblem& problem : lenient->GetProblems()) {
            Require(problem.animal >= 0 && problem.animal < lenient->GetAnimalCount());
            Require(problem.column >= 0 && problem.column < lenient->GetColumnCount());
            CheckError(problem.error);
        }
        CheckAnimals(*lenient);
    } else {
        Require(!colony);
        CheckError(kept);
    }
    if (!colony) {
        CheckError(error);
        return 0;
    }
    Require(colony->Write() == bytes);
    Require(CRegister::HasRegisterHeader(bytes));
    CheckAnimals(*colony);
    // Every field of the last animal set to the text of the same column of the first.
    const int last = colony->GetAnimalCount() - 1;
    for (int column = 0; last > 0 && column < colony->GetColumnCount(); ++column) {
        const std::string before = colony->Write();
        if (const std::optional<RegisterError> refused =
                colony->SetField(last, column, colony->GetField(0, column) + "\"x,;\n")) {
            CheckError(*refused);
            Require(colony->Write() == before);
        }
        if (const std::optional<RegisterError> refused =
                colony->SetField(last, column, colony->GetField(0, column))) {
            CheckError(*refused);
            Require(colony->Write() == before);
        }
        CheckAnimals(*colony);
        CheckReadsBack(*colony, tables);
    }
    if (colony->GetAnimalCount() > 0) {
        if (const std::optional<RegisterError> refused = colony->RemoveAnimal(0)) {
            CheckError(*refused);
        }
        std::vector<std::string> young(static_cast<std::size_t>(colony->GetColumnCount()));
        young[static_cast<std::size_t>(colony->FindColumn(CRegister::ColumnId))] = "young";
        if (const std::optional<RegisterError> refused = colony->AddAnimal(young)) {
            CheckError(*refused);
        }
        CheckAnimals(*colony);
        CheckReadsBack(*colony, tables);
    }
    return 0;
}
