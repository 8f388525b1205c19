/*
 * Works out what two parents carry from the colours of their young, then prints or saves the
 * answer and can draw a chart of it. Run goes through the arguments in a fixed order: the options,
 * both parents, the young, and then the inference, each stage returning its exit status at once
 * when it fails. One genotype space is built from the locus table and shared by the reader, the
 * offspring colours, the answer and the output, so all of them speak of the same genotypes.
 */
#include "cli/infercommand.h"

#include "chart/chartdata.h"
#include "cli/argumenttext.h"
#include "cli/chartoutput.h"
#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "genetics/genotypeparser.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/inferencereport.h"
#include "inference/inferencetable.h"
#include "inference/offspringcolours.h"
#include "inference/parentinference.h"
#include "inference/parentreader.h"
#include "inference/younglist.h"
#include "report/atomicfile.h"

#include <cstdio>
#include <span>

namespace {
const char* const kUsage =
    "tamrik-cli infer PARENT1 PARENT2 [YOUNG...] [--lang de|en] [--tsv] [-o FILE] "
    "[--chart FILE.svg|FILE.png]";

// The parent as read, or a message for the user.
bool ReadParent(const CParentReader& reader, int parent, const QString& text, ParentSet& entry,
                QString& error) {
    ParentFault fault;
    std::optional<ParentSet> read = reader.Read(CArgumentText::Bytes(text), fault);
    // A read that succeeds can still give an empty set, when no genotype fits the colour; that is
    // no fault here, and Run refuses it later with its own message.
    if (!read) {
        // The index counts from 0 and the message from 1: index 1 is reported as "parent 2".
        error =
            "parent " + QString::number(parent + 1) + ": " + QString::fromStdString(fault.message);
        return false;
    }
    entry = std::move(*read);
    return true;
}

// The table as printed or saved as it is to the file named, made in pieces.
int DeliverTable(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                 const CColourTable& colours, Language language, const QString& outputFile) {
    if (outputFile.isEmpty()) {
        // The flag gathers the result over all pieces: after the first short write it stays false,
        // the && skips fwrite for the rest, and the table still runs to its end.
        bool printed = true;
        CInferenceTable::Write(
            answer, space, colours, language, [&printed](std::string_view piece) {
                printed =
                    printed && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            });
        // Buffered bytes can fail on their way out, on a full disk for instance, so without the
        // flush a table cut short could end with status 0.
        printed = printed && std::fflush(stdout) == 0;
        return printed ? 0
                       : CCommandArguments::Fail("cannot write to standard output",
                                                 CCommandArguments::kExitFailed);
    }
    std::string error;
    // It holds the answer, the space and the colours by reference, so it must not be kept beyond
    // this call.
    const CAtomicFile::Pieces table = [&](const std::function<void(std::string_view)>& write) {
        CInferenceTable::Write(answer, space, colours, language, write);
    };
    if (!CAtomicFile::Write(CArgumentText::Bytes(outputFile), table, error,
                            CAtomicFile::Target::FileOrStream)) {
        return CCommandArguments::Fail(QString::fromStdString(error),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}

// The listing or the table, where the arguments ask for it.
int Deliver(const CCommandArguments& args, CCliObjects& objects, const CGenotypeSpace& space,
            const QStringList& operands, const std::array<ParentSet, 2>& parents,
            std::span<const YoungColour> young, const CInferenceAnswer& answer) {
    const CModel& model = objects.model;
    if (args.IsSwitchOn("tsv")) {
        return DeliverTable(answer, space, model.theColourTable, args.GetLanguage(),
                            args.GetOutputFile());
    }
    std::array<InferenceParent, 2> entered;
    for (int parent = 0; parent < 2; ++parent) {
        entered[parent] = {CArgumentText::Bytes(operands[parent]),
                           static_cast<int>(parents[parent].genotypes.size())};
    }
    CInferenceReport(objects.listing, space, model.theColourTable, args.GetLanguage(), entered,
                     young, answer);
    // Named because Deliver would otherwise take AnyScript; it matters just for a saved file, as
    // Print knows no form.
    return CListingOutput::Deliver(objects.listing, args.GetOutputFile(),
                                   CListing::Form::Windows1252);
}
} // namespace

int CInferCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"PARENT1", "PARENT2"}, true);
    args.AcceptMoreOperands();
    args.AcceptSwitch("tsv");
    args.AcceptChartFile();
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    const QStringList& operands = args.GetOperands();
    CCliObjects objects(args.GetLanguage());
    const CModel& model = objects.model;
    const CGenotypeSpace space(model.theLocusTable);

    const CParentReader reader(space, model.theColourTable);
    std::array<ParentSet, 2> parents;
    for (int parent = 0; parent < 2; ++parent) {
        QString error;
        if (!ReadParent(reader, parent, operands[parent], parents[parent], error)) {
            return CCommandArguments::Fail(error);
        }
    }
    std::vector<std::string> tokens;
    // Operands 0 and 1 are the parents, so with just two operands the list of young stays empty.
    for (qsizetype i = 2; i < operands.size(); ++i) {
        tokens.push_back(CArgumentText::Bytes(operands[i]));
    }
    const CGenotypeParser parser(model.theLocusTable);
    std::string message;
    // The callback answers whether a word reads as a genotype; just the yes or no counts, so the
    // parser's own message is dropped.
    const std::optional<std::vector<YoungColour>> young =
        CYoungList::Parse(tokens, model.theColourTable, message, [&parser](std::string_view name) {
            std::string ignored;
            return parser.Parse(name, ignored).has_value();
        });
    if (!young) {
        return CCommandArguments::Fail(QString::fromStdString(message));
    }

    for (int parent = 0; parent < 2; ++parent) {
        if (parents[parent].genotypes.empty()) {
            return CCommandArguments::Fail("parent " + QString::number(parent + 1) +
                                               ": no fully specified genotype has the colour " +
                                               CArgumentText::Quote(operands[parent]),
                                           CCommandArguments::kExitFailed);
        }
    }
    const COffspringColours offspring(space, model.theColourTable);
    const CInferenceAnswer answer(
        space, CParentInference(offspring, parents[0].genotypes, parents[1].genotypes, *young)
                   .GetWeights());
    // Known only after the weighing: each parent has genotypes by now, yet no pair of them may
    // give all the young together.
    if (!answer.IsPossible()) {
        return CCommandArguments::Fail(
            "no pair of genotypes that the parents stand for can give these young",
            CCommandArguments::kExitFailed);
    }

    // The chart comes last and just after status 0, so a failed listing or table leaves no chart
    // behind; a chart that fails sets the status although the listing is already out.
    const int status = Deliver(args, objects, space, operands, parents, *young, answer);
    if (status != 0 || args.GetChartFile().isEmpty()) {
        return status;
    }
    return CChartOutput::Write(
        CChartData::FromNextYoung(answer.GetNext(), model.theColourTable, args.GetLanguage()),
        args.GetChartFile());
}
