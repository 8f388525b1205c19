/*
 * Runs the colony command: reads the arguments, then the register, works out what its animals
 * carry and delivers that as a table or a listing. Every step that can end the command returns an
 * exit status, and an empty optional means go on. The ids are looked up after the register is
 * read, which they need, and before the inference, so that a mistyped id fails without waiting for
 * it.
 */
#include "cli/colonycommand.h"

#include "cli/cliobjects.h"
#include "cli/colonyinput.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "pedigree/colonyreport.h"
#include "pedigree/colonytable.h"

#include <algorithm>
#include <numeric>

namespace {
const char* const kUsage =
    "tamrik-cli colony FILE [ID...] [--exact|--approx] [--lang de|en] [--tsv] [-o FILE]";
} // namespace

int CColonyCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"FILE"}, true);
    args.AcceptMoreOperands();
    args.AcceptSwitch("tsv");
    CColonyInput::AcceptMethod(args);
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    CCliObjects objects(args.GetLanguage());
    const CGenotypeSpace space(objects.model.theLocusTable);
    CColonyInput input(objects.model, space);
    if (const std::optional<int> status = input.ReadMethod(args)) {
        return *status;
    }
    if (const std::optional<int> status = input.Read(args.GetOperands().first())) {
        return *status;
    }
    std::vector<int> animals;
    // Operand 0 is the register's file; the ids start at 1.
    for (qsizetype i = 1; i < args.GetOperands().size(); ++i) {
        const std::optional<int> animal = input.FindAnimal(args.GetOperands()[i]);
        if (!animal) {
            return CCommandArguments::kExitBadInput;
        }
        // Compared by the animal's index, not by the text typed.
        if (std::find(animals.begin(), animals.end(), *animal) != animals.end()) {
            return CCommandArguments::Fail(input.IdText(*animal) + " named twice");
        }
        animals.push_back(*animal);
    }
    // No ids means the whole register: with three animals the list becomes 0, 1, 2.
    if (animals.empty()) {
        animals.resize(static_cast<std::size_t>(input.GetRegister().GetAnimalCount()));
        std::iota(animals.begin(), animals.end(), 0);
    }
    if (const std::optional<int> status = input.Infer()) {
        return *status;
    }
    if (args.IsSwitchOn("tsv")) {
        return CListingOutput::DeliverTable(
            CColonyTable::Write(input.GetInference(), input.GetRegister(), animals),
            args.GetOutputFile());
    }
    // The temporary is made for its effect alone: it is given the listing that is delivered next.
    CColonyReport(objects.listing, input.GetInference(), input.GetRegister(),
                  objects.model.theColourTable, args.GetLanguage(), input.GetFileName(), animals);
    return CListingOutput::Deliver(objects.listing, args.GetOutputFile());
}
