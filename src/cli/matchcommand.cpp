/*
 * Parses the single operand as a genotype, gives it to parent 0 of the model and prints the name
 * of the colour that results.
 */
#include "cli/matchcommand.h"

#include "cli/argumenttext.h"
#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "genetics/genotypeparser.h"
#include "genetics/model.h"

namespace {
const char* const kUsage = "tamrik-cli match GENOTYPE [--lang de|en]";
}

int CMatchCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"GENOTYPE"}, false);
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    CCliObjects objects(args.GetLanguage());
    CModel& model = objects.model;
    std::string message;
    const std::optional<Genotype> genotype =
        CGenotypeParser(model.theLocusTable)
            .Parse(CArgumentText::Bytes(args.GetOperands()[0]), message);
    if (!genotype) {
        return CCommandArguments::Fail(QString::fromStdString(message));
    }
    // SetGenotype returns the index of the colour, which is then looked up by name. It works on
    // the model's parent state, here a model made for this one run.
    const int colour = model.theParentState.SetGenotype(0, *genotype);
    return CCommandArguments::Print(
        QString::fromStdString(model.theColourTable.GetColourName(colour)) + '\n');
}
