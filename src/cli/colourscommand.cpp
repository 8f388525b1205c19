/*
 * Turns the command's arguments into one listing of colours and hands it to the output. Accept
 * ends the run early on --help or bad arguments, and the strings are loaded before the listing is
 * filled, so a failed load delivers nothing.
 */
#include "cli/colourscommand.h"

#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "cli/uistrings.h"
#include "colourlist/colourlist.h"

namespace {
const char* const kUsage = "tamrik-cli colours [--lang de|en] [--ui de|en] [-o FILE]";
} // namespace

int CColoursCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {}, true);
    args.AcceptUiLanguage();
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    QString error;
    const std::optional<CResourceSet> strings = CUiStrings::Load(args.GetUiLanguage(), error);
    if (!strings) {
        return CCommandArguments::Fail(error, CCommandArguments::kExitFailed);
    }

    CCliObjects objects(args.GetLanguage());
    // The temporary is built for its constructor's work on objects.listing, which Deliver then
    // takes.
    CColourList{objects.listing, objects.model.theLocusTable, objects.model.theColourTable,
                *strings};

    return CListingOutput::Deliver(objects.listing, args.GetOutputFile(),
                                   CListing::Form::Windows1252);
}
