/*
 * Checks the arguments of a test mating, runs the inference on a register and writes the tests for
 * one animal. Run goes from cheap to costly: options first, then the register, then the mates,
 * which need the register to resolve ids and compare sexes, and only then the inference that
 * CTestMating works on. A step that fails ends the run with an exit status; the two helpers signal
 * failure by an empty optional.
 */
#include "cli/testmatecommand.h"

#include "breeding/testmatereport.h"
#include "breeding/testmatetable.h"
#include "breeding/testmating.h"
#include "cli/argumenttext.h"
#include "cli/cliobjects.h"
#include "cli/colonyinput.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"

#include <QRegularExpression>

namespace {
const char* const kUsage = "tamrik-cli testmate FILE ID [--mates ID,ID...] [--confidence P] "
                           "[--exact|--approx] [--lang de|en] [--tsv] [-o FILE]";
const mpq_class kDefaultConfidence(95, 100);
const mpq_class kLowestConfidence(1, 2);
const mpq_class kHighestConfidence(9999, 10000);

// The confidence as the exact fraction of its decimals, or nothing after a message.
std::optional<mpq_class> ReadConfidence(const CCommandArguments& args) {
    const std::optional<QString> text = args.GetValue("confidence");
    if (!text) {
        return kDefaultConfidence;
    }
    // At most 6 digits before the point and 12 after; a sign, an exponent or a bare point fails
    // the match and falls through to the message.
    static const QRegularExpression decimal("^([0-9]{1,6})(?:\\.([0-9]{1,12}))?$");
    const QRegularExpressionMatch match = decimal.match(*text);
    if (match.hasMatch()) {
        const QString decimals = match.captured(2);
        // Both digit runs joined over a power of ten keep the value exact: 0.95 gives 095 over
        // 100. The base is stated because GMP's default would take the leading 0 for octal.
        mpq_class value(
            mpz_class(CArgumentText::Bytes(match.captured(1) + decimals), 10),
            mpz_class("1" + std::string(static_cast<std::size_t>(decimals.size()), '0'), 10));
        // Turns 95/100 into 19/20, as GMP's comparisons expect lowest terms.
        value.canonicalize();
        if (value >= kLowestConfidence && value <= kHighestConfidence) {
            return value;
        }
    }
    // Reached both by text that is no decimal and by a number out of range, such as 1, which
    // becomes 1/1 and exceeds 9999/10000.
    CCommandArguments::Warn("bad value " + CArgumentText::Quote(*text) +
                            " for --confidence: expected 0.5 to 0.9999");
    return std::nullopt;
}

// The mates named, or every animal alive but the one tested that is not of its sex, in file
// order.
std::optional<std::vector<int>> Mates(const CCommandArguments& args, const CColonyInput& input,
                                      int animal) {
    const CRegister& colony = input.GetRegister();
    const Sex sex = colony.GetSex(animal);
    std::vector<int> mates;
    const std::optional<QString> named = args.GetValue("mates");
    if (!named) {
        // A tested animal of unknown sex accepts mates of either sex, and mates of unknown sex
        // pass for any tested animal. If none fits, the list is empty but present, so Run goes on.
        for (int mate = 0; mate < colony.GetAnimalCount(); ++mate) {
            if (mate != animal && colony.IsAlive(mate) &&
                (sex == Sex::Unknown || colony.GetSex(mate) != sex)) {
                mates.push_back(mate);
            }
        }
        return mates;
    }
    // Named mates are not tested for being alive, so a dead animal can be asked for here though
    // the default list leaves it out.
    for (const QString& text : named->split(',')) {
        const QString id = text.trimmed();
        const std::optional<int> mate = input.FindAnimal(id);
        if (!mate) {
            return std::nullopt;
        }
        if (*mate == animal) {
            CCommandArguments::Warn(CArgumentText::Quote(id) + " is the animal tested: not a mate");
            return std::nullopt;
        }
        if (sex != Sex::Unknown && colony.GetSex(*mate) == sex) {
            CCommandArguments::Warn(CArgumentText::Quote(id) + " is " +
                                    (sex == Sex::Female ? "female" : "male") +
                                    " as the animal tested: not a mate");
            return std::nullopt;
        }
        if (std::find(mates.begin(), mates.end(), *mate) != mates.end()) {
            CCommandArguments::Warn(CArgumentText::Quote(id) + " named twice in --mates");
            return std::nullopt;
        }
        mates.push_back(*mate);
    }
    return mates;
}
} // namespace

int CTestMateCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"FILE", "ID"}, true);
    args.AcceptSwitch("tsv");
    args.AcceptValue("mates", "ID,ID...");
    args.AcceptValue("confidence", "P");
    CColonyInput::AcceptMethod(args);
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    const std::optional<mpq_class> confidence = ReadConfidence(args);
    if (!confidence) {
        return CCommandArguments::kExitBadInput;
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
    const std::optional<std::vector<int>> mates = Mates(args, input, animal);
    if (!mates) {
        return CCommandArguments::kExitBadInput;
    }
    if (const std::optional<int> status = input.Infer()) {
        return *status;
    }
    const CColourTable& colours = objects.model.theColourTable;
    const CTestMating testing(input.GetInference(), colours, animal);
    const std::vector<AlleleTest> tests = testing.Test(*mates, *confidence);
    const CRegister& colony = input.GetRegister();
    const Language language = args.GetLanguage();
    // An empty result is no failure: the message goes out, and the table or listing is still
    // written and decides the exit status.
    if (tests.empty()) {
        CCommandArguments::Warn(
            QString::fromStdString(CTestMateReport::NothingText(language, colony.GetId(animal))));
    }
    if (args.IsSwitchOn("tsv")) {
        return CListingOutput::DeliverTable(
            CTestMateTable::Write(colony, space.GetLoci(), animal, tests), args.GetOutputFile());
    }
    CListing listing;
    CTestMateReport(listing, {colony, space, colours, input.GetFileName()}, language, animal,
                    *confidence, tests);
    return CListingOutput::Deliver(listing, args.GetOutputFile());
}
