/*
 * Reads a register, works out the genetic health of its living animals and delivers it as a table
 * or a listing. A step that can fail returns an optional exit status: a value ends the command, an
 * empty one lets it go on. The register must be read before NeedLiving can judge it, and the
 * health is computed after both.
 */
#include "cli/kinshipcommand.h"

#include "breeding/colonyhealth.h"
#include "breeding/healthreport.h"
#include "breeding/healthtable.h"
#include "cli/cliobjects.h"
#include "cli/colonyinput.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"

namespace {
const char* const kUsage = "tamrik-cli kinship FILE [--lang de|en] [--tsv] [-o FILE]";
} // namespace

int CKinshipCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"FILE"}, true);
    args.AcceptSwitch("tsv");
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    CCliObjects objects(args.GetLanguage());
    const CGenotypeSpace space(objects.model.theLocusTable);
    CColonyInput input(objects.model, space);
    if (const std::optional<int> status = input.Read(args.GetOperands().first())) {
        return *status;
    }
    if (const std::optional<int> status = input.NeedLiving()) {
        return *status;
    }
    const CRegister& colony = input.GetRegister();
    // The whole pedigree goes in beside the living set, since dead ancestors are what relates
    // living animals to each other.
    const CColonyHealth health(colony.GetPedigree(), colony.GetLiving());
    if (args.IsSwitchOn("tsv")) {
        return CListingOutput::DeliverTable(CHealthTable::Write(health, colony),
                                            args.GetOutputFile());
    }
    CHealthReport(objects.listing,
                  {colony, space, objects.model.theColourTable, input.GetFileName()}, health,
                  args.GetLanguage());
    return CListingOutput::Deliver(objects.listing, args.GetOutputFile());
}
