/*
 * Turns the parent ids of a register's animals into indices and reports the links that cannot
 * stand. Both entry points run Check, which maps ids to indices, then tests each animal's sire and
 * dam in file order, and last has FindLoop search the links that passed. A link that fails a test
 * stays at -1 in parents, so the loop search follows valid indices alone. Resolve stops at the
 * first problem; ResolveAll goes on and, unless an id is repeated, leaves usable parents behind.
 */
#include "register/pedigreecheck.h"

#include "register/registertext.h"
#include "report/messagetext.h"

#include <algorithm>
#include <unordered_map>

namespace {
// Indexed by role, so the order must match kSire = 0 and kDam = 1.
constexpr std::array<std::string_view, 2> kRoles = {CRegisterText::kSire, CRegisterText::kDam};
// Links of a loop named in a message; a longer loop is cut.
constexpr std::size_t kLoopLinksShown = 10;

PedigreeProblem::Field FieldOf(int role) {
    return role == CPedigreeCheck::kSire ? PedigreeProblem::FieldSire : PedigreeProblem::FieldDam;
}
} // namespace

bool CPedigreeCheck::Resolve(std::span<const PedigreeEntry> animals,
                             std::vector<std::array<int, 2>>& parents, PedigreeProblem& problem) {
    std::vector<PedigreeProblem> problems;
    Check(animals, parents, problems, false);
    if (problems.empty()) {
        return true;
    }
    problem = std::move(problems.front());
    return false;
}

bool CPedigreeCheck::ResolveAll(std::span<const PedigreeEntry> animals,
                                std::vector<std::array<int, 2>>& parents,
                                std::vector<PedigreeProblem>& problems) {
    // Check appends, so problems is expected empty: an older entry would be searched for
    // duplicates too.
    Check(animals, parents, problems, true);
    const auto duplicate = std::find_if(problems.begin(), problems.end(), [](const auto& p) {
        return p.why.problem == RegisterProblem::DuplicateId;
    });
    if (duplicate != problems.end()) {
        // Moved out first, because assign destroys the element that duplicate points to.
        PedigreeProblem first = std::move(*duplicate);
        problems.assign(1, std::move(first));
        return false;
    }
    return true;
}

void CPedigreeCheck::Check(std::span<const PedigreeEntry> animals,
                           std::vector<std::array<int, 2>>& parents,
                           std::vector<PedigreeProblem>& problems, bool all) {
    // The keys are views of the animals' ids, whose text must outlive this call. The map is filled
    // before a parent is looked up, so a young may stand above its parents in the file.
    std::unordered_map<std::string_view, int> byId;
    byId.reserve(animals.size());
    // Each animal's first namesake, told in file order with the parents' problems.
    std::vector<int> namesakes(animals.size(), -1);
    for (std::size_t i = 0; i < animals.size(); ++i) {
        // emplace keeps the first holder of an id: for A, B, A, A the namesakes become -1, -1, 0,
        // 0, and a parent A means animal 0.
        const auto [place, added] = byId.emplace(animals[i].id, static_cast<int>(i));
        namesakes[i] = added ? -1 : place->second;
    }
    parents.assign(animals.size(), {-1, -1});
    // For an animal of unknown sex, the first young that names it as sire or dam.
    std::vector<std::array<int, 2>> firstYoung(animals.size(), {-1, -1});
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const int young = static_cast<int>(i);
        if (namesakes[i] >= 0) {
            problems.push_back(
                {young,
                 PedigreeProblem::FieldId,
                 {RegisterProblem::DuplicateId,
                  {CMessageText::Excerpt(animals[i].id),
                   std::to_string(animals[static_cast<std::size_t>(namesakes[i])].line)}}});
            if (!all) {
                return;
            }
        }
        for (int role = kSire; role <= kDam; ++role) {
            const std::string_view id = animals[i].parents[static_cast<std::size_t>(role)];
            if (id.empty()) {
                continue;
            }
            const bool sire = role == kSire;
            // Records a fault of this role and returns whether to go on to the next one.
            const auto problem = [&](RegisterProblem why, std::vector<std::string> args) {
                problems.push_back({young, FieldOf(role), {why, std::move(args)}});
                return all;
            };
            const auto found = byId.find(id);
            if (found == byId.end()) {
                if (problem(sire ? RegisterProblem::SireMissing : RegisterProblem::DamMissing,
                            {CMessageText::Excerpt(id)})) {
                    continue;
                }
                return;
            }
            const int parent = found->second;
            const PedigreeEntry& entry = animals[static_cast<std::size_t>(parent)];
            const Sex wrong = role == kSire ? Sex::Female : Sex::Male;
            auto& uses = firstYoung[static_cast<std::size_t>(parent)];
            const int other = uses[static_cast<std::size_t>(1 - role)];
            bool kept = true;
            // Tested before the sex, so a female naming itself as sire is told as its own sire.
            if (parent == young) {
                kept = problem(sire ? RegisterProblem::OwnSire : RegisterProblem::OwnDam, {});
            } else if (entry.sex == wrong) {
                kept = problem(sire ? RegisterProblem::SireFemale : RegisterProblem::DamMale,
                               {CMessageText::Excerpt(id)});
            } else if (entry.sex == Sex::Unknown && other >= 0) {
                // An unknown sex is settled by use: the first accepted link fixes the role, and a
                // later one in the other role is refused. One young naming the same animal as sire
                // and dam is caught here too, its sire link having just been entered.
                const PedigreeEntry& first = animals[static_cast<std::size_t>(other)];
                kept = problem(sire ? RegisterProblem::UnknownSexAsSire
                                    : RegisterProblem::UnknownSexAsDam,
                               {CMessageText::Excerpt(id), CMessageText::Excerpt(first.id),
                                std::to_string(first.line)});
            } else {
                if (uses[static_cast<std::size_t>(role)] < 0) {
                    uses[static_cast<std::size_t>(role)] = young;
                }
                parents[i][static_cast<std::size_t>(role)] = parent;
                continue;
            }
            if (!kept) {
                return;
            }
        }
    }
    // A loop is cut where it is told, and looked for again.
    for (PedigreeProblem loop; (all || problems.empty()) && FindLoop(animals, parents, loop);) {
        // Each round removes one link, so the search comes to an end.
        parents[static_cast<std::size_t>(loop.animal)]
               [loop.field == PedigreeProblem::FieldSire ? kSire : kDam] = -1;
        problems.push_back(std::move(loop));
        if (!all) {
            return;
        }
    }
}

// Walks from each animal to its ancestors, depth first, with its own stack in place of recursion.
// OnPath marks the animals between the start and the current step; meeting one again closes a
// loop. Done marks those whose ancestors hold no loop, so they need not be walked twice.
bool CPedigreeCheck::FindLoop(std::span<const PedigreeEntry> animals,
                              const std::vector<std::array<int, 2>>& parents,
                              PedigreeProblem& problem) {
    enum State : unsigned char { Unseen, OnPath, Done };
    std::vector<State> states(animals.size(), Unseen);
    struct Step {
        int animal;
        int role; // the parent to follow next
    };
    std::vector<Step> path;
    for (std::size_t start = 0; start < animals.size(); ++start) {
        if (states[start] != Unseen) {
            continue;
        }
        path.push_back({static_cast<int>(start), kSire});
        states[start] = OnPath;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.role > kDam) {
                states[static_cast<std::size_t>(step.animal)] = Done;
                path.pop_back();
                continue;
            }
            // The role moves on before the push below, which may reallocate the path and leave
            // step dangling.
            const int role = step.role++;
            const int parent =
                parents[static_cast<std::size_t>(step.animal)][static_cast<std::size_t>(role)];
            if (parent < 0 || states[static_cast<std::size_t>(parent)] == Done) {
                continue;
            }
            if (states[static_cast<std::size_t>(parent)] == Unseen) {
                states[static_cast<std::size_t>(parent)] = OnPath;
                path.push_back({parent, kSire});
                continue;
            }
            // The loop runs from the parent's step on the path to this one; each step's last
            // role taken is the link to the next. It is named from its first animal in file
            // order.
            auto first = std::find_if(path.begin(), path.end(),
                                      [parent](const Step& s) { return s.animal == parent; });
            // Steps before the parent merely lead to the loop: with the path 5, 2, 7, 3 and 3
            // naming 7, the loop is 7, 3, and the rotation below makes it 3, 7.
            std::vector<Step> loop(first, path.end());
            // role already points past the link taken; one back gives that link.
            for (Step& link : loop) {
                --link.role;
            }
            std::rotate(
                loop.begin(),
                std::min_element(loop.begin(), loop.end(),
                                 [](const Step& a, const Step& b) { return a.animal < b.animal; }),
                loop.end());
            const auto id = [&animals](const Step& link) {
                return CMessageText::Excerpt(animals[static_cast<std::size_t>(link.animal)].id);
            };
            // The arguments are the loop's length, then an id and a role for each link shown, then
            // the id that the last one leads to.
            std::vector<std::string> links{std::to_string(loop.size())};
            const std::size_t shown = std::min(loop.size(), kLoopLinksShown);
            for (std::size_t i = 0; i < shown; ++i) {
                links.push_back(id(loop[i]));
                links.emplace_back(kRoles[static_cast<std::size_t>(loop[i].role)]);
            }
            // For a loop of 3 the index is 3 % 3 = 0, the first animal again; for one of 12, cut
            // at 10, it is 10, the next animal.
            links.push_back(id(loop[shown % loop.size()]));
            problem = {loop.front().animal,
                       FieldOf(loop.front().role),
                       {RegisterProblem::Loop, std::move(links)}};
            return true;
        }
    }
    return false;
}
