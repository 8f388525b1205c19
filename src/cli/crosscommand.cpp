/*
 * Sets two parents from the command line, calculates their cross and delivers the listing, then
 * draws a chart if one was asked for. Each parent is tried as a colour name before it is read as a
 * genotype. Both must be set before Calculate, and the chart is made from the parents the
 * calculation used, after the listing has gone out.
 */
#include "cli/crosscommand.h"

#include "chart/chartdata.h"
#include "cli/argumenttext.h"
#include "cli/chartoutput.h"
#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "genetics/genotypeparser.h"
#include "genetics/model.h"

namespace {
const char* const kUsage =
    "tamrik-cli cross PARENT1 PARENT2 [--lang de|en] [-o FILE] [--chart FILE.svg|FILE.png]";

// A colour name of the table in either language stands for the colour's first pattern, as
// choosing it in the dialog does; anything else is read as a genotype.
bool TakeParent(CModel& model, int parent, const QString& text, QString& error) {
    const std::string utf8 = CArgumentText::Bytes(text);
    // Both languages are tried whatever --lang says, German first. A match returns at once, so
    // text that is a colour name is never parsed as a genotype.
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        const int colour = model.theColourTable.FindColour(utf8, language);
        if (colour >= 0) {
            model.theParentState.SetParentColour(parent, colour, false);
            return true;
        }
    }
    // Parents count from 0 in the model but from 1 in messages.
    const QString which = "parent " + QString::number(parent + 1) + ": ";
    const CGenotypeParser parser(model.theLocusTable);
    const std::vector<std::string> tokens = CGenotypeParser::SplitTokens(utf8);
    // The first token decides which message the user gets. If it does not parse at position 0, the
    // text is taken for a misspelt colour name; if it does, the text was meant as a genotype and
    // the parser's own message says what is wrong with it.
    if (tokens.empty() || !parser.ParseToken(tokens.front(), 0)) {
        error = which + "unknown colour name " + CArgumentText::Quote(text) +
                " (nor a genotype A C E G P [Sp])";
        return false;
    }
    std::string message;
    const std::optional<Genotype> genotype = parser.Parse(utf8, message);
    if (!genotype) {
        error = which + QString::fromStdString(message);
        return false;
    }
    model.theParentState.SetGenotype(parent, *genotype);
    return true;
}

} // namespace

int CCrossCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"PARENT1", "PARENT2"}, true);
    args.AcceptChartFile();
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    CCliObjects objects(args.GetLanguage());
    CModel& model = objects.model;
    // Accept has made sure of exactly two operands, so both indexes exist.
    for (int parent = 0; parent < 2; ++parent) {
        QString error;
        if (!TakeParent(model, parent, args.GetOperands()[parent], error)) {
            return CCommandArguments::Fail(error);
        }
    }
    model.theParentState.Calculate();

    const int status =
        CListingOutput::Deliver(objects.listing, args.GetOutputFile(), CListing::Form::Windows1252);
    // A failed listing ends the command with its own status and no chart is written.
    if (status != 0 || args.GetChartFile().isEmpty()) {
        return status;
    }
    const ParentGenotypes parents = model.theParentState.NormalisedParents();
    CChartData chart = CChartData::FromCross(model.theColourTable, model.theLocusTable, parents,
                                             args.GetLanguage());
    chart.AddExpected(model.theColourTable, model.theLocusTable, parents);
    return CChartOutput::Write(chart, args.GetChartFile());
}
