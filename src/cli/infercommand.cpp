#include "cli/infercommand.h"

#include "cli/argumenttext.h"
#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "cli/genotypeparser.h"
#include "cli/listingoutput.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/inferencereport.h"
#include "inference/inferencetable.h"
#include "inference/offspringcolours.h"
#include "inference/parentinference.h"
#include "inference/younglist.h"
#include "report/atomicfile.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const kUsage =
    "tamrik-cli infer PARENT1 PARENT2 [YOUNG...] [--lang de|en] [--tsv] [-o FILE]";

struct ParentSet {
    int colour = -1;            // when given as a colour name
    std::vector<int> genotypes; // the fully specified genotypes it stands for
};

// A colour name of the table in either language stands for every fully specified genotype of
// that colour, a genotype for every one that it allows. False with a message on bad input.
bool ReadParent(const CModel& model, const CGenotypeSpace& space, int parent, const QString& text,
                ParentSet& entry, QString& error) {
    const std::string utf8 = CArgumentText::Bytes(text);
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        entry.colour = model.theColourTable.FindColour(utf8, language);
        if (entry.colour >= 0) {
            entry.genotypes = space.OfColour(entry.colour, model.theColourTable);
            return true;
        }
    }
    const QString which = "parent " + QString::number(parent + 1) + ": ";
    const CGenotypeParser parser(model.theLocusTable);
    const std::vector<std::string> tokens = CGenotypeParser::SplitTokens(utf8);
    // Which tokens are a pair of the colour locus in their place. Meant as a genotype when any
    // is: no colour name holds one.
    std::vector<bool> colourPairs(tokens.size(), false);
    for (std::size_t place = 0; place < tokens.size() && place < kColourLocusCount; ++place) {
        colourPairs[place] = parser.ParseToken(tokens[place], static_cast<int>(place)).has_value();
    }
    const bool genotypeMeant =
        std::find(colourPairs.begin(), colourPairs.end(), true) != colourPairs.end();
    // The sixth token of a genotype stands where spotting is written; a spotting token in place
    // of a colour locus's pair, or beside a colour name, is spotting all the same.
    for (std::size_t place = 0; place < tokens.size(); ++place) {
        const bool sixthOfGenotype =
            genotypeMeant && place == kSpottingLocus && tokens.size() == kLocusCount;
        if (sixthOfGenotype ||
            (!colourPairs[place] && parser.ParseToken(tokens[place], kSpottingLocus))) {
            error = which + "white spotting is not inferred: give the loci A C E G P only in " +
                    CArgumentText::Quote(text);
            return false;
        }
    }
    if (!genotypeMeant) {
        error = which + "unknown colour name " + CArgumentText::Quote(text) +
                " (nor a genotype A C E G P)";
        return false;
    }
    if (tokens.size() != kColourLocusCount) {
        error = which + (tokens.size() < kColourLocusCount ? "too few" : "too many") +
                " loci in genotype " + CArgumentText::Quote(text) + ": " +
                QString::number(tokens.size()) + " tokens, expected 5 (A C E G P)";
        return false;
    }
    std::string message;
    const std::optional<Genotype> genotype = parser.Parse(utf8, message);
    if (!genotype) {
        error = which + QString::fromStdString(message);
        return false;
    }
    entry.genotypes = space.Allowing(*genotype);
    return true;
}

// The table as printed, or saved as it is to the file named.
int DeliverTable(const std::string& table, const QString& outputFile) {
    if (outputFile.isEmpty()) {
        const bool printed = std::fwrite(table.data(), 1, table.size(), stdout) == table.size() &&
                             std::fflush(stdout) == 0;
        return printed ? 0
                       : CCommandArguments::Fail("cannot write to standard output",
                                                 CCommandArguments::kExitFailed);
    }
    std::string error;
    if (!CAtomicFile::Write(CArgumentText::Bytes(outputFile), table, error)) {
        return CCommandArguments::Fail(QString::fromStdString(error),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}
} // namespace

int CInferCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"PARENT1", "PARENT2"}, true);
    args.AcceptMoreOperands();
    args.AcceptSwitch("tsv");
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    const QStringList& operands = args.GetOperands();
    CCliObjects objects(args.GetLanguage());
    const CModel& model = objects.model;
    const CGenotypeSpace space(model.theLocusTable);

    std::array<ParentSet, 2> parents;
    for (int parent = 0; parent < 2; ++parent) {
        QString error;
        if (!ReadParent(model, space, parent, operands[parent], parents[parent], error)) {
            return CCommandArguments::Fail(error);
        }
    }
    std::vector<std::string> tokens;
    for (qsizetype i = 2; i < operands.size(); ++i) {
        tokens.push_back(CArgumentText::Bytes(operands[i]));
    }
    const CGenotypeParser parser(model.theLocusTable);
    std::string message;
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
    const CParentInference inference(offspring, parents[0].genotypes, parents[1].genotypes, *young);
    const CInferenceAnswer answer(space, inference.GetWeights());
    if (!answer.IsPossible()) {
        return CCommandArguments::Fail(
            "no pair of genotypes that the parents stand for can give these young",
            CCommandArguments::kExitFailed);
    }

    if (args.IsSwitchOn("tsv")) {
        return DeliverTable(
            CInferenceTable::Write(answer, space, model.theColourTable, args.GetLanguage()),
            args.GetOutputFile());
    }
    std::array<InferenceParent, 2> entered;
    for (int parent = 0; parent < 2; ++parent) {
        entered[parent] = {CArgumentText::Bytes(operands[parent]),
                           static_cast<int>(parents[parent].genotypes.size())};
    }
    CInferenceReport(objects.listing, space, model.theColourTable, args.GetLanguage(), entered,
                     *young, answer);
    return CListingOutput::Deliver(objects.listing, args.GetOutputFile());
}
