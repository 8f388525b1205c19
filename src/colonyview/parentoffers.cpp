/*
 * Inverts the register's parent links into lists of young, walks down from the animal to mark it
 * and all its descendants, and returns the ids of the unmarked animals whose sex does not rule out
 * the role.
 */
#include "colonyview/parentoffers.h"

std::vector<std::string> CParentOffers::For(const CRegister& colony, int animal,
                                            CRegister::Column role) {
    const int count = colony.GetAnimalCount();
    std::vector<std::vector<int>> young(static_cast<std::size_t>(count));
    for (int other = 0; other < count; ++other) {
        for (const int parent : {colony.GetAnimal(other).sire, colony.GetAnimal(other).dam}) {
            if (parent >= 0) {
                young[static_cast<std::size_t>(parent)].push_back(other);
            }
        }
    }
    std::vector<bool> refused(static_cast<std::size_t>(count), false);
    std::vector<int> open{animal};
    // Marking an animal when it is found, not when it is taken off the stack, puts each one there
    // at most once, however many lines of descent inbreeding gives it.
    refused[static_cast<std::size_t>(animal)] = true;
    while (!open.empty()) {
        const int next = open.back();
        open.pop_back();
        for (const int child : young[static_cast<std::size_t>(next)]) {
            if (!refused[static_cast<std::size_t>(child)]) {
                refused[static_cast<std::size_t>(child)] = true;
                open.push_back(child);
            }
        }
    }
    const Sex wrong = role == CRegister::ColumnSire ? Sex::Female : Sex::Male;
    std::vector<std::string> offers;
    for (int other = 0; other < count; ++other) {
        if (!refused[static_cast<std::size_t>(other)] && colony.GetSex(other) != wrong) {
            offers.push_back(colony.GetId(other));
        }
    }
    return offers;
}
