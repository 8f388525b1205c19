#pragma once

#include "pedigree/locusgroups.h"
#include "register/pedigree.h"

#include <vector>

// The variables of one group of loci over the pedigree: each animal's pair at each of the
// group's loci, and for an animal whose states are a union of several boxes, which box it is.
// Within a box the loci are independent, so the loci of such an animal are tied only through
// its box variable, never through a variable of all its loci at once; the animals of one box
// need no such variable. Variable animal * loci + at is the animal's pair at the group's at-th
// locus; the box variables follow.
class CLocusVariables {
public:
    // A factor: the transmission at one locus from a young's parents (dam -1 when only one is
    // recorded), or, with box set, whether the animal's box holds its pair at the locus.
    struct Factor {
        int at = 0;
        int young = 0;
        int sire = -1;
        int dam = -1;
        bool box = false;
        std::vector<int> variables;
    };

    CLocusVariables(const CLocusGroups& groups, int group, const Pedigree& pedigree);

    int GetLocusCount() const { return static_cast<int>(m_loci.size()); }
    int GetLocus(int at) const { return m_loci[at]; }
    int GetVariable(int animal, int at) const { return animal * GetLocusCount() + at; }
    // The pairs (or boxes) a variable may have, in rising order.
    const std::vector<int>& GetValues(int variable) const { return m_values[variable]; }
    std::vector<int> GetSizes() const;
    int GetAnimalOf(int variable) const { return m_animalOf[variable]; }
    const std::vector<Factor>& GetFactors() const { return m_factors; }
    bool HasBoxVariable(int animal) const { return m_boxVariable[animal] >= 0; }
    // Whether the animal's box holds the pair at its at-th locus.
    bool BoxHolds(int animal, int box, int at, int pair) const;

private:
    // Per box, per locus of the group, a flag a pair.
    using Boxes = std::vector<std::vector<std::vector<char>>>;
    Boxes SplitIntoBoxes(const std::vector<int>& states) const;

    const CLocusGroups& m_groups;
    std::vector<int> m_loci;
    std::vector<std::vector<int>> m_values;
    std::vector<int> m_animalOf;
    std::vector<int> m_boxVariable; // per animal, -1 for none
    std::vector<Boxes> m_boxes;     // per animal with a box variable, in its order
    std::vector<Factor> m_factors;
};
