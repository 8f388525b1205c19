#pragma once

#include "genetics/model.h"
#include "inference/genotypespace.h"
#include "pedigree/colonyinference.h"
#include "register/register.h"

#include <QString>

class CCommandArguments;

#include <memory>
#include <optional>
#include <string>

// A register named on the command line, read and then inferred, for the colony and plan
// commands. Each step that ends the command says why on one line and gives the exit status.
class CColonyInput {
public:
    static constexpr int kExitTooHard = 3;
    // The problems of a register's fields told one a line, and then how many more.
    static constexpr std::size_t kProblemsShown = 20;

    CColonyInput(const CModel& model, const CGenotypeSpace& space)
        : m_model(model), m_space(space) {}

    // The register, or nothing after its problems, every one up to kProblemsShown.
    std::optional<int> Read(const QString& file);
    // Read, then the animal of the id into animal.
    std::optional<int> ReadWithAnimal(const QString& file, const QString& id, int& animal);
    // The animal of an id, or nothing after a message.
    std::optional<int> FindAnimal(const QString& id) const;
    // Takes --exact and --approx; nothing, or after a message the exit status when both are given.
    static void AcceptMethod(CCommandArguments& args);
    std::optional<int> ReadMethod(const CCommandArguments& args);
    // Everything recorded, exactly where the work fits and approximately where not (or as
    // --exact or --approx says): exit 1 when it cannot all be true, 3 when too hard for
    // --exact. The share done shows on a terminal.
    std::optional<int> Infer();

    const CRegister& GetRegister() const { return *m_register; }
    const CColonyInference& GetInference() const { return *m_inference; }
    const std::string& GetFileName() const { return m_fileName; }
    // Exit 2 after a message when no animal of the register is alive.
    std::optional<int> NeedLiving() const;

    // The animal's id quoted for a message.
    QString IdText(int animal) const;

private:
    const CModel& m_model;
    const CGenotypeSpace& m_space;
    std::string m_fileName;
    // Exact for the commands that do not take --exact and --approx.
    ColonyMethod m_method = ColonyMethod::Exact;
    std::optional<CRegister> m_register;
    std::unique_ptr<CColonyInference> m_inference;
};
