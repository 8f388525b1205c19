/*
 * Plans matings in a register in three forms: one named pair, a ranking of candidate pairs by
 * target colours, and a ranking by the diversity they leave. Run reads the options and the
 * register, hands both to a CPlan and picks the form; each form then refuses the options and
 * operands that belong to another. The two rankings share the choice of candidates and the limit
 * on pairs, and cut the result to --top at the end. The forms that predict colours must infer
 * genotypes before they make a planner, while the diversity form works from the pedigree alone.
 */
#include "cli/plancommand.h"

#include "breeding/colonyhealth.h"
#include "breeding/pairplanner.h"
#include "breeding/planreport.h"
#include "breeding/plantable.h"
#include "cli/argumenttext.h"
#include "cli/cliobjects.h"
#include "cli/colonyinput.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "register/colourspelling.h"

#include <algorithm>

namespace {
const char* const kUsage =
    "tamrik-cli plan FILE SIRE DAM [--exact|--approx] [--lang de|en] [--tsv] [-o FILE], or "
    "tamrik-cli plan FILE --target COLOUR [--target COLOUR...] [--sires ID,ID...] "
    "[--dams ID,ID...] [--litter K] [--top N] [--max-inbreeding F] [--exact|--approx] "
    "[--lang de|en] [--tsv] [-o FILE], or tamrik-cli plan FILE "
    "--diversity [--sires ID,ID...] [--dams ID,ID...] [--top N] [--lang de|en] [--tsv] "
    "[-o FILE]";
// ReadNumber returns a default without testing it, so each default has to lie between 1 and its
// maximum.
constexpr int kDefaultLitter = 5;
constexpr int kMaxLitter = 20;
constexpr int kDefaultTop = 20;
constexpr int kMaxTop = 10000;

// The whole number of an option within its bounds, or nothing after a message.
std::optional<int> ReadNumber(const CCommandArguments& args, const QString& name, int fallback,
                              int highest) {
    const std::optional<QString> text = args.GetValue(name);
    if (!text) {
        return fallback;
    }
    bool read = false;
    const int value = text->toInt(&read);
    // For --litter, "abc" fails the flag, and 0 and 21 fail the bounds. toInt ignores spaces
    // around a number, so " 5" is refused by the comparison with the trimmed text. "05" passes as
    // 5.
    if (!read || value < 1 || value > highest || text->trimmed() != *text) {
        CCommandArguments::Warn("bad value " + CArgumentText::Quote(*text) + " for --" + name +
                                ": expected 1 to " + QString::number(highest));
        return std::nullopt;
    }
    return value;
}

// One run of the command over a register that has already been read. The public methods are the
// three forms, each returning the exit status; the private ones turn ids and options into animal
// indices and give the message themselves when they refuse one.
class CPlan {
public:
    CPlan(const CCommandArguments& args, CColonyInput& input, const CCliObjects& objects,
          const CGenotypeSpace& space)
        : m_args(args), m_input(input), m_objects(objects), m_space(space) {}

    int OnePair();
    int Ranking();
    int DiversityRanking();

private:
    // A sire may not be female, a dam not male.
    std::optional<int> Parent(const QString& id, Sex refused, const char* role) const;
    // livingOnly: the animals that are alive, and a named one refused unless it is.
    std::optional<std::vector<int>> Candidates(const QString& option, Sex refused, const char* role,
                                               bool livingOnly = false) const;
    // The candidate sires and dams, at most kMaxPairs pairs of them, or an exit status.
    std::optional<int> PickPairs(std::vector<int>& sires, std::vector<int>& dams,
                                 bool livingOnly) const;
    int Deliver(const std::string& table) const {
        return CListingOutput::DeliverTable(table, m_args.GetOutputFile());
    }

    // References and not copies: what they name lives in Run and must outlast the plan. The input
    // is not const, as the forms call Infer on it.
    const CCommandArguments& m_args;
    CColonyInput& m_input;
    const CCliObjects& m_objects;
    const CGenotypeSpace& m_space;
};

// Turns an id into an animal's index if it can fill the role. The refused sex stands for the role
// too: Female when a sire is wanted, Male when a dam is.
std::optional<int> CPlan::Parent(const QString& id, Sex refused, const char* role) const {
    const std::optional<int> animal = m_input.FindAnimal(id);
    // An id that is not found is passed on as it is, without a message from here; the refusals
    // below warn first.
    if (!animal) {
        return animal;
    }
    const CRegister& colony = m_input.GetRegister();
    if (colony.GetSex(*animal) == refused) {
        CCommandArguments::Warn(CArgumentText::Quote(id) + " is " +
                                (refused == Sex::Female ? "female" : "male") + ": not a " + role);
        return std::nullopt;
    }
    // The register's rule: an animal of unknown sex is not both a sire and a dam.
    if (colony.GetSex(*animal) == Sex::Unknown) {
        const bool asSire = refused == Sex::Female;
        for (int young = 0; young < colony.GetAnimalCount(); ++young) {
            const PedigreeAnimal& parents = colony.GetAnimal(young);
            // The scan looks for the opposite role. If animal 4 of unknown sex is wanted as a
            // sire, one young with 4 as its dam is enough to refuse it, while young that have 4 as
            // their sire do not matter.
            if ((asSire ? parents.dam : parents.sire) == *animal) {
                CCommandArguments::Warn(CArgumentText::Quote(id) + " of unknown sex is the " +
                                        (asSire ? "dam" : "sire") + " of " + m_input.IdText(young) +
                                        " (line " + QString::number(colony.GetLine(young)) +
                                        "): not a " + role);
                return std::nullopt;
            }
        }
    }
    return animal;
}

std::optional<std::vector<int>> CPlan::Candidates(const QString& option, Sex refused,
                                                  const char* role, bool livingOnly) const {
    std::vector<int> animals;
    const CRegister& colony = m_input.GetRegister();
    const std::optional<QString> named = m_args.GetValue(option);
    // Without the option the whole register is searched, and animals of unknown sex are left out.
    // Such an animal becomes a candidate just by being named, when Parent tests its role.
    if (!named) {
        for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
            const Sex sex = colony.GetSex(animal);
            if (sex != Sex::Unknown && sex != refused && (!livingOnly || colony.IsAlive(animal))) {
                animals.push_back(animal);
            }
        }
        return animals;
    }
    // Empty parts are kept, so a doubled or trailing comma hands an empty id to Parent instead of
    // being passed over.
    for (const QString& id : named->split(',')) {
        const std::optional<int> animal = Parent(id.trimmed(), refused, role);
        if (!animal) {
            return std::nullopt;
        }
        // Indices are compared after trimming, so "A, A" is a repeat. Without this test the animal
        // would stand twice among the candidates.
        if (std::find(animals.begin(), animals.end(), *animal) != animals.end()) {
            CCommandArguments::Warn(m_input.IdText(*animal) + " named twice in --" + option);
            return std::nullopt;
        }
        if (livingOnly && !colony.IsAlive(*animal)) {
            CCommandArguments::Warn(m_input.IdText(*animal) + " is not alive: not a " + role);
            return std::nullopt;
        }
        animals.push_back(*animal);
    }
    return animals;
}

// An empty result means that both lists are filled and can be used. On a status they may be half
// done, with the sires set and the dams not, so the caller must stop there.
std::optional<int> CPlan::PickPairs(std::vector<int>& sires, std::vector<int>& dams,
                                    bool livingOnly) const {
    std::optional<std::vector<int>> named = Candidates("sires", Sex::Female, "sire", livingOnly);
    if (!named) {
        return CCommandArguments::kExitBadInput;
    }
    // Moved out before the same variable takes the dams.
    sires = std::move(*named);
    named = Candidates("dams", Sex::Male, "dam", livingOnly);
    if (!named) {
        return CCommandArguments::kExitBadInput;
    }
    dams = std::move(*named);
    // A known sex is refused by one of the two lists, so just an animal of unknown sex named in
    // both options can be caught here.
    for (const int sire : sires) {
        if (std::find(dams.begin(), dams.end(), sire) != dams.end()) {
            return CCommandArguments::Fail("the same animal " + m_input.IdText(sire) +
                                           " among the sires and the dams");
        }
    }
    // Counted in long long, since two lists of 50000 animals can form 2500000000 pairs, more than
    // a 32-bit int holds. The limit is tested before any inference or ranking starts.
    const long long pairs = CPairPlanner::CountPairs(sires, dams);
    if (pairs > CPairPlanner::kMaxPairs) {
        return CCommandArguments::Fail(QString::number(pairs) + " candidate pairs, at most " +
                                       QString::number(CPairPlanner::kMaxPairs) +
                                       ": name fewer with --sires or --dams");
    }
    return std::nullopt;
}

int CPlan::OnePair() {
    const QStringList& operands = m_args.GetOperands();
    // FILE is operand 0, so one operand means that SIRE is missing and two mean that DAM is.
    if (operands.size() < 3) {
        return CCommandArguments::Fail(QString("missing ") +
                                       (operands.size() < 2 ? "SIRE" : "DAM") +
                                       " (usage: " + kUsage + ")");
    }
    if (operands.size() > 3) {
        return CCommandArguments::Fail("unexpected argument " + CArgumentText::Quote(operands[3]) +
                                       " (usage: " + kUsage + ")");
    }
    // Options of the other forms are refused rather than ignored. --target and --diversity need no
    // test, as Run does not come here with either.
    for (const char* option : {"sires", "dams", "litter", "top"}) {
        if (m_args.GetValue(option)) {
            return CCommandArguments::Fail(QString("--") + option +
                                           " goes with --target or --diversity");
        }
    }
    if (m_args.GetValue("max-inbreeding")) {
        return CCommandArguments::Fail("--max-inbreeding goes with --target");
    }
    const std::optional<int> sire = Parent(operands[1], Sex::Female, "sire");
    if (!sire) {
        return CCommandArguments::kExitBadInput;
    }
    const std::optional<int> dam = Parent(operands[2], Sex::Male, "dam");
    if (!dam) {
        return CCommandArguments::kExitBadInput;
    }
    // Possible for an animal of unknown sex, which Parent may accept in both roles.
    if (*sire == *dam) {
        return CCommandArguments::Fail("the same animal " + CArgumentText::Quote(operands[1]) +
                                       " as sire and dam");
    }
    // Run once both animals have passed, and needed before the planner takes the inference.
    if (const std::optional<int> status = m_input.Infer()) {
        return *status;
    }
    CPairPlanner planner(m_input.GetInference(), m_objects.model.theColourTable);
    const std::vector<ItemProbability> next = planner.GetNextColours(*sire, *dam);
    // A GMP fraction, so the value stays exact up to the output: a quarter is 1/4 and not a
    // rounded decimal.
    const mpq_class inbreeding = planner.GetInbreeding(*sire, *dam);
    const Language language = m_args.GetLanguage();
    if (m_args.IsSwitchOn("tsv")) {
        return Deliver(CPlanTable::WritePair(m_input.GetRegister(), m_objects.model.theColourTable,
                                             language, *sire, *dam, next, inbreeding));
    }
    CListing listing;
    CPlanReport(
        listing,
        {m_input.GetRegister(), m_space, m_objects.model.theColourTable, m_input.GetFileName()},
        language, *sire, *dam, next, inbreeding);
    return CListingOutput::Deliver(listing, m_args.GetOutputFile());
}

// Ranks the candidate pairs for the target colours, adds to each the diversity it would leave, and
// cuts the list last. All options are read before the candidates are picked, and those before the
// genotypes are inferred.
int CPlan::Ranking() {
    const QStringList& operands = m_args.GetOperands();
    if (operands.size() > 1) {
        return CCommandArguments::Fail("unexpected argument " + CArgumentText::Quote(operands[1]) +
                                       " (usage: " + kUsage + ")");
    }
    const CColourTable& colours = m_objects.model.theColourTable;
    const CColourSpelling spelling(colours);
    std::vector<int> targets;
    for (const QString& name : m_args.GetValues("target")) {
        const int colour = spelling.Find(CArgumentText::Bytes(name)).colour;
        if (colour < 0) {
            QString near;
            // The first suggestion is led in by a colon and the others by "or": two names A and B
            // give ": A or B?". With none, the message ends after --target, without a question
            // mark.
            for (const std::string& offered : spelling.Suggest(CArgumentText::Bytes(name))) {
                near += (near.isEmpty() ? ": " : " or ") + QString::fromStdString(offered);
            }
            return CCommandArguments::Fail("unknown colour name " + CArgumentText::Quote(name) +
                                           " for --target" + (near.isEmpty() ? "" : near + "?"));
        }
        // Named twice, in one language or both, a colour is one target.
        if (std::find(targets.begin(), targets.end(), colour) == targets.end()) {
            targets.push_back(colour);
        }
    }
    // Empty means that the option was not given, which is not the same as a limit of 0.
    std::optional<mpq_class> limit;
    if (const std::optional<QString> text = m_args.GetValue("max-inbreeding")) {
        limit = CArgumentText::Fraction(*text);
        if (!limit) {
            return CCommandArguments::Fail(
                "bad value " + CArgumentText::Quote(*text) +
                " for --max-inbreeding: expected a fraction from 0 to 1 such as 1/4 or 0.25");
        }
    }
    // Both numbers are read before either is tested, so two bad values are both reported in one
    // run.
    const std::optional<int> litter = ReadNumber(m_args, "litter", kDefaultLitter, kMaxLitter);
    const std::optional<int> top = ReadNumber(m_args, "top", kDefaultTop, kMaxTop);
    if (!litter || !top) {
        return CCommandArguments::kExitBadInput;
    }
    std::vector<int> sires;
    std::vector<int> dams;
    // Dead animals may be candidates here, unlike in the diversity ranking.
    if (const std::optional<int> status = PickPairs(sires, dams, false)) {
        return *status;
    }
    if (const std::optional<int> status = m_input.Infer()) {
        return *status;
    }
    CPairPlanner planner(m_input.GetInference(), colours);
    PlanRanking ranking = planner.Rank({sires, dams, targets, *litter, limit});
    // A reference into the ranking, which also holds the left-out count that the report needs
    // further down.
    std::vector<PlannedPair>& ranked = ranking.pairs;
    // The candidates need not be alive, so they are handed over beside the living set for
    // GetDiversityAfter to be asked about their pairs.
    std::vector<int> parents = sires;
    parents.insert(parents.end(), dams.begin(), dams.end());
    const CColonyHealth health(m_input.GetRegister().GetPedigree(),
                               m_input.GetRegister().GetLiving(), parents);
    // Filled in after the ranking, so the figure is shown with a pair but does not change its
    // place.
    for (PlannedPair& pair : ranked) {
        pair.diversity = health.GetDiversityAfter(pair.sire, pair.dam);
    }
    // The count is taken before the cut. With 35 ranked pairs and --top 20, candidates is 35 and
    // 20 pairs stay. With 8 pairs the minimum is 8; resizing straight to 20 would add 12 blank
    // pairs.
    const std::size_t candidates = ranked.size();
    ranked.resize(std::min(ranked.size(), static_cast<std::size_t>(*top)));
    const Language language = m_args.GetLanguage();
    if (m_args.IsSwitchOn("tsv")) {
        return Deliver(CPlanTable::WriteRanking(m_input.GetRegister(), colours, language, targets,
                                                *litter, ranked));
    }
    std::optional<CPlanReport::LeftOut> leftOut;
    // Tests whether a limit was given and not its value, so a limit of 0 is reported too. The
    // table has already returned above, so this count reaches just the listing.
    if (limit) {
        leftOut = CPlanReport::LeftOut{ranking.leftOut, *limit};
    }
    CListing listing;
    CPlanReport(listing, {m_input.GetRegister(), m_space, colours, m_input.GetFileName()}, language,
                targets, *litter, ranked, candidates, leftOut);
    return CListingOutput::Deliver(listing, m_args.GetOutputFile());
}
// Ranks pairs of living animals by diversity. It rests on the pedigree and the living set, so
// Infer is not called and no planner is made.
int CPlan::DiversityRanking() {
    const QStringList& operands = m_args.GetOperands();
    if (operands.size() > 1) {
        return CCommandArguments::Fail("unexpected argument " + CArgumentText::Quote(operands[1]) +
                                       " (usage: " + kUsage + ")");
    }
    // These belong to the colour forms and are refused here, so that none is silently without
    // effect.
    for (const char* option : {"target", "litter", "max-inbreeding"}) {
        if (m_args.GetValue(option)) {
            return CCommandArguments::Fail(QString("--diversity goes without --") + option);
        }
    }
    const std::optional<int> top = ReadNumber(m_args, "top", kDefaultTop, kMaxTop);
    if (!top) {
        return CCommandArguments::kExitBadInput;
    }
    if (const std::optional<int> status = m_input.NeedLiving()) {
        return *status;
    }
    const CRegister& colony = m_input.GetRegister();
    const std::vector<bool> living = colony.GetLiving();
    std::vector<int> sires;
    std::vector<int> dams;
    // With true, animals that are not alive are left out of the search, and a named one ends the
    // command.
    if (const std::optional<int> status = PickPairs(sires, dams, true)) {
        return *status;
    }
    const CColonyHealth health(colony.GetPedigree(), living);
    std::vector<PlannedPair> ranked = health.RankPairs(sires, dams);
    // Taken before the cut, so the listing can give the number of all ranked pairs beside the ones
    // it shows.
    const std::size_t candidates = ranked.size();
    ranked.resize(std::min(ranked.size(), static_cast<std::size_t>(*top)));
    const Language language = m_args.GetLanguage();
    if (m_args.IsSwitchOn("tsv")) {
        return Deliver(CPlanTable::WriteDiversity(colony, ranked));
    }
    CListing listing;
    CPlanReport(listing, {colony, m_space, m_objects.model.theColourTable, m_input.GetFileName()},
                language, health.GetGeneDiversity(), ranked, candidates);
    return CListingOutput::Deliver(listing, m_args.GetOutputFile());
}
} // namespace

int CPlanCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {"FILE"}, true);
    // Just FILE is required here, since the rankings take no SIRE and DAM; each form therefore
    // counts its operands itself.
    args.AcceptMoreOperands();
    args.AcceptSwitch("tsv");
    args.AcceptSwitch("diversity");
    for (const char* option : {"target", "sires", "dams", "litter", "top", "max-inbreeding"}) {
        args.AcceptValue(option, option);
    }
    CColonyInput::AcceptMethod(args);
    // The options have to be declared before this call, which reads the arguments against them.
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
    CPlan plan(args, input, objects, space);
    // Tested first, so --diversity together with --target goes to DiversityRanking, which refuses
    // the two together.
    if (args.IsSwitchOn("diversity")) {
        return plan.DiversityRanking();
    }
    // With neither option the operands are taken for a pair, so a lone FILE ends in the message
    // that SIRE is missing.
    return args.GetValue("target") ? plan.Ranking() : plan.OnePair();
}
