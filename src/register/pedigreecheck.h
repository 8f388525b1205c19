#pragma once

#include "register/registerproblem.h"
#include "register/sex.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the pedigree check needs of one animal: its id, sex and line, and the ids of its
// parents as the register names them (empty for none).
struct PedigreeEntry {
    std::string_view id;
    Sex sex = Sex::Unknown;
    int line = 0;
    std::array<std::string_view, 2> parents; // sire, dam
};

// The first thing wrong with a pedigree: the animal whose field is at fault, which field,
// and why.
struct PedigreeProblem {
    enum Field { FieldId, FieldSire, FieldDam };
    int animal = 0;
    Field field = FieldId;
    FieldProblem why;
};

// Checks the animals of a register together: ids unique, each parent in the register, of
// the right sex and not the animal itself, an animal of unknown sex not both sire and dam,
// and no animal its own ancestor. Iterative, so that any depth of pedigree is safe.
class CPedigreeCheck {
public:
    static constexpr int kSire = 0;
    static constexpr int kDam = 1;

    // The indices of every animal's sire and dam (-1 for none); false with the first problem
    // in file order.
    static bool Resolve(std::span<const PedigreeEntry> animals,
                        std::vector<std::array<int, 2>>& parents, PedigreeProblem& problem);
    // The same with every problem of a parent's field: the parent left out there, and each
    // loop cut at the link it is told at, the parents' problems in file order and then the
    // loops. False only for ids that are not unique, with the first duplicate alone.
    static bool ResolveAll(std::span<const PedigreeEntry> animals,
                           std::vector<std::array<int, 2>>& parents,
                           std::vector<PedigreeProblem>& problems);

private:
    // Collects the problems, after the first only where all are wanted.
    static void Check(std::span<const PedigreeEntry> animals,
                      std::vector<std::array<int, 2>>& parents,
                      std::vector<PedigreeProblem>& problems, bool all);
    static bool FindLoop(std::span<const PedigreeEntry> animals,
                         const std::vector<std::array<int, 2>>& parents, PedigreeProblem& problem);
};
