/*
 * Draws the pedigree paper of one animal into a PDF or SVG file. Run checks the number of
 * generations and the output name first, then reads the register and finds the animal, settles the
 * columns and the texts, and infers the genotypes before the paper is put together. The drawing
 * module then saves it. Each step ends the command with its own status when it fails, so the paper
 * is built just from input that passed them all.
 */
#include "cli/pedigreecommand.h"

#include "breeding/pedigreepaper.h"
#include "cli/argumenttext.h"
#include "cli/cliobjects.h"
#include "cli/colonyinput.h"
#include "cli/commandarguments.h"
#include "cli/drawingmodule.h"
#include "cli/stderrsink.h"
#include "cli/uistrings.h"
#include "register/animalfields.h"
#include "settings/breederdetails.h"

namespace {
const char* const kUsage = "tamrik-cli pedigree FILE ID [--generations 3|4] "
                           "[--columns NAME,NAME...] [--exact|--approx] [--lang de|en] "
                           "-o FILE.pdf|FILE.svg";

// The register's columns of the names given, or nothing after a message.
std::optional<std::vector<int>> Columns(const CRegister& colony, const QString& names) {
    // The columns keep the order of the names, and a name given twice is there twice. Empty parts
    // are skipped, so a value of nothing but commas gives an empty list, which is a success and
    // not a fault.
    std::vector<int> columns;
    for (const QString& name : names.split(',', Qt::SkipEmptyParts)) {
        const std::string wanted = CArgumentText::Bytes(name.trimmed());
        int found = -1;
        // The search ends at the first match, so of two columns whose trimmed names are equal the
        // leftmost is taken. Upper and lower case must agree.
        for (int column = 0; column < colony.GetColumnCount() && found < 0; ++column) {
            if (CAnimalFields::Trim(colony.GetColumnName(column)) == wanted) {
                found = column;
            }
        }
        if (found < 0) {
            CCommandArguments::Warn("unknown column " + CArgumentText::Quote(name) +
                                    " for --columns");
            return std::nullopt;
        }
        columns.push_back(found);
    }
    return columns;
}
} // namespace

int CPedigreeCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"FILE", "ID"}, true);
    args.AcceptValue("generations", "N");
    args.AcceptValue("columns", "NAMES");
    CColonyInput::AcceptMethod(args);
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    int generations = CPedigreePaper::kMinGenerations;
    if (const std::optional<QString> value = args.GetValue("generations")) {
        generations = value->toInt();
        // Comparing with the number written back refuses what toInt lets through: "03" reads as 3
        // but is written "3", and "abc" reads as 0 but is written "0".
        if (*value != QString::number(generations) ||
            generations < CPedigreePaper::kMinGenerations ||
            generations > CPedigreePaper::kMaxGenerations) {
            return CCommandArguments::Fail("--generations takes 3 or 4, not " +
                                           CArgumentText::Quote(*value));
        }
    }
    if (args.GetOutputFile().isEmpty()) {
        return CCommandArguments::Fail("the paper needs -o FILE.pdf or -o FILE.svg");
    }
    const QString& output = args.GetOutputFile();
    // Tested before the register is read; case does not matter, so "Paper.PDF" passes.
    if (!output.endsWith(".pdf", Qt::CaseInsensitive) &&
        !output.endsWith(".svg", Qt::CaseInsensitive)) {
        return CCommandArguments::Fail(CArgumentText::Quote(output) +
                                       ": the name must end in .pdf or .svg");
    }
    CCliObjects objects(args.GetLanguage());
    const CGenotypeSpace space(objects.model.theLocusTable);
    CColonyInput input(objects.model, space);
    if (const std::optional<int> status = input.ReadMethod(args)) {
        return *status;
    }
    int animal = -1;
    if (const std::optional<int> status =
            input.ReadWithAnimal(args.GetOperands()[0], args.GetOperands()[1], animal)) {
        return *status;
    }
    std::optional<std::vector<int>> columns = CPedigreePaper::DefaultColumns(input.GetRegister());
    if (const std::optional<QString> names = args.GetValue("columns")) {
        columns = Columns(input.GetRegister(), *names);
    }
    // Columns has already given its message when it returns nothing, so just the status is left to
    // return.
    if (!columns) {
        return CCommandArguments::kExitBadInput;
    }
    QString error;
    const std::optional<CResourceSet> strings = CUiStrings::Load(args.GetLanguage(), error);
    if (!strings) {
        return CCommandArguments::Fail(error, CCommandArguments::kExitFailed);
    }
    // Must come before GetInference is used for the paper below.
    if (const std::optional<int> status = input.Infer()) {
        return *status;
    }
    const CPedigreePaper paper(input.GetRegister(), input.GetInference(),
                               objects.model.theColourTable, args.GetLanguage(), animal,
                               generations, *columns);
    CStderrSink sink;
    const CDrawingModule module;
    // Holds the message for the user when SavePaper returns false.
    std::string written;
    if (!module.GetError().isEmpty()) {
        return CCommandArguments::Fail(module.GetError(), CCommandArguments::kExitFailed);
    }
    if (!module.SavePaper(paper, *strings, CBreederDetails(sink).Lines(), output, written)) {
        return CCommandArguments::Fail(QString::fromStdString(written),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}
