/*
 * Reads a register for a command, finds animals in it and runs the inference over its pedigree,
 * turning each failure into a message and an exit status. An empty optional from the status
 * methods means go on. Read must have succeeded before FindAnimal, IdText, Infer or NeedLiving,
 * which use m_register unchecked, and ReadMethod belongs before Infer, which takes m_method from
 * it.
 */
#include "cli/colonyinput.h"

#include "cli/argumenttext.h"
#include "cli/commandarguments.h"
#include "cli/progressline.h"
#include "report/messagetext.h"

#include <algorithm>

std::optional<int> CColonyInput::Read(const QString& file) {
    m_fileName = CArgumentText::Bytes(file);
    RegisterError error;
    // With Keep a register can be returned and still hold faulty cells; they are reported further
    // down.
    m_register = CRegister::ReadFile(m_fileName, m_model.theColourTable, m_space, error,
                                     FieldProblems::Keep);
    if (!m_register) {
        return CCommandArguments::Fail(
            QString::fromStdString(CRegister::FormatError(m_fileName, error)));
    }
    // Column warnings share one line, parted by "; ", and do not stop the command.
    if (const std::vector<RegisterError> warnings = m_register->GetColumnWarnings();
        !warnings.empty()) {
        std::string line = "\"" + CMessageText::OneLine(m_fileName) + "\": warning: ";
        for (const RegisterError& warning : warnings) {
            // The address tells the first warning from the rest, so the loop has to run over
            // references, not copies.
            line += (&warning == &warnings.front() ? "" : "; ") + warning.reason;
        }
        CCommandArguments::Warn(QString::fromStdString(line));
    }
    // Any faulty cell ends the command, but several are shown first so that they can be mended in
    // one go. Were kProblemsShown 10, a file with 13 would give ten lines and then "3 more
    // problems".
    if (const std::vector<CellProblem>& problems = m_register->GetProblems(); !problems.empty()) {
        const std::size_t shown = std::min(problems.size(), kProblemsShown);
        for (std::size_t at = 0; at < shown; ++at) {
            CCommandArguments::Warn(
                QString::fromStdString(CRegister::FormatError(m_fileName, problems[at].error)));
        }
        if (problems.size() > shown) {
            CCommandArguments::Warn(
                "\"" + QString::fromStdString(CMessageText::OneLine(m_fileName)) +
                "\": " + QString::number(problems.size() - shown) + " more problems");
        }
        return CCommandArguments::kExitBadInput;
    }
    return std::nullopt;
}

// The animal is set only on success; on any status returned the caller's variable is left as it
// was.
std::optional<int> CColonyInput::ReadWithAnimal(const QString& file, const QString& id,
                                                int& animal) {
    if (const std::optional<int> status = Read(file)) {
        return status;
    }
    const std::optional<int> found = FindAnimal(id);
    if (!found) {
        return CCommandArguments::kExitBadInput;
    }
    animal = *found;
    return std::nullopt;
}

QString CColonyInput::IdText(int animal) const {
    return CArgumentText::Quote(QString::fromStdString(m_register->GetId(animal)));
}

// Writes the message itself, so a caller that gets nothing back only has to return its exit
// status.
std::optional<int> CColonyInput::FindAnimal(const QString& id) const {
    const int animal = m_register->FindAnimal(CArgumentText::Bytes(id));
    if (animal < 0) {
        CCommandArguments::Warn("unknown animal " + CArgumentText::Quote(id) + ": no such id in " +
                                QString::fromStdString(m_fileName));
        return std::nullopt;
    }
    return animal;
}

// Goes before the arguments are parsed, ReadMethod after.
void CColonyInput::AcceptMethod(CCommandArguments& args) {
    args.AcceptSwitch("exact");
    args.AcceptSwitch("approx");
}

std::optional<int> CColonyInput::ReadMethod(const CCommandArguments& args) {
    if (args.IsSwitchOn("exact") && args.IsSwitchOn("approx")) {
        return CCommandArguments::Fail("--exact and --approx exclude each other");
    }
    // With neither switch the choice is left to the inference.
    m_method = args.IsSwitchOn("exact")    ? ColonyMethod::Exact
               : args.IsSwitchOn("approx") ? ColonyMethod::Approximate
                                           : ColonyMethod::Automatic;
    return std::nullopt;
}

std::optional<int> CColonyInput::Infer() {
    CProgressLine progress("working out what the animals carry");
    ColonyOptions options;
    options.method = m_method;
    options.progress = [&progress](double share) { progress.Report(share); };
    // The constructor does the work, and the outcome is read straight after it. The callback holds
    // a reference to the local progress line.
    m_inference = std::make_unique<CColonyInference>(m_space, m_model.theColourTable,
                                                     m_register->GetPedigree(), nullptr, options);
    progress.Clear();
    const QString file = QString::fromStdString(m_fileName);
    switch (m_inference->GetOutcome()) {
    case CColonyInference::Outcome::Answered:
        return std::nullopt;
    case CColonyInference::Outcome::Impossible: {
        // Placed in the file as the register's own errors are.
        const int animal = m_inference->GetImpossibleAnimal();
        RegisterError error;
        error.line = m_register->GetLine(animal);
        error.reason = "what is recorded of the animals up to " + IdText(animal).toStdString() +
                       " cannot all be true";
        return CCommandArguments::Fail(
            QString::fromStdString(CRegister::FormatError(m_fileName, error)),
            CCommandArguments::kExitFailed);
    }
    case CColonyInference::Outcome::TooHard: {
        QString animals;
        for (const int animal : m_inference->GetHardAnimals()) {
            animals += (animals.isEmpty() ? "" : ", ") + IdText(animal);
        }
        // No animals to name means that the size of the numbers was the limit, not the number of
        // table entries. At 8 bytes a limb, 2^27 limbs would read as 1024 MB.
        if (animals.isEmpty()) {
            return CCommandArguments::Fail(
                file + ": too much work for an exact answer: its numbers grow longer than " +
                    QString::number(CColonyInference::kMaxLimbs * 8 / (1 << 20), 'f', 0) +
                    " MB in all",
                kExitTooHard);
        }
        // Three significant digits are enough here: 1234567 entries read as 1.23e+06.
        return CCommandArguments::Fail(
            file + ": too much work for an exact answer (at least " +
                QString::number(m_inference->GetWork(), 'g', 3) + " table entries, at most " +
                QString::number(CColonyInference::kMaxWork, 'g', 3) + "): the matings of " +
                animals + " tie too many animals together",
            kExitTooHard);
    }
    // Ends with kExitFailed and, unlike the other failures, without a message.
    case CColonyInference::Outcome::Stopped:
        break;
    }
    return CCommandArguments::kExitFailed;
}

// One living animal is enough. A register without animals fails here too, as there is none to
// find.
std::optional<int> CColonyInput::NeedLiving() const {
    const std::vector<bool> living = m_register->GetLiving();
    if (std::find(living.begin(), living.end(), true) != living.end()) {
        return std::nullopt;
    }
    return CCommandArguments::Fail(QString::fromStdString("\"" + CMessageText::OneLine(m_fileName) +
                                                          "\": no animal is alive: the status "
                                                          "column marks every one dead, sold "
                                                          "or gone"));
}
