#pragma once

#include "colony/junctiontree.h"
#include "colony/locusgroups.h"
#include "colony/pedigree.h"
#include "colony/potentialtable.h"

#include <atomic>
#include <vector>

// One group of loci over the whole pedigree: each animal a variable over its allowed states,
// each young with its parents a factor of transmission counts, a founder's prior the flat
// indicator of its states (its constant cancels). Calibrating the junction tree passes exact
// messages up and down once, each divided by the greatest common divisor of its weights; then
// every clique holds the joint weights of its animals given everything recorded.
class CTreeCalibration {
public:
    CTreeCalibration(const CLocusGroups& groups, int group, const Pedigree& pedigree);

    const CJunctionTree& GetTree() const { return m_tree; }
    std::size_t GetAnimalCount() const { return m_pedigree.size(); }
    const std::vector<int>& GetStates(int animal) const {
        return m_groups.GetStates(m_group, animal);
    }

    // False when stop was set before the end. With possibleOnly, only whether everything
    // recorded can be true, by one pass of yes and no.
    bool Calibrate(bool possibleOnly, const std::atomic<bool>* stop);
    bool IsPossible() const { return m_possible; }
    // The weights of the animal's states (GetStates), in proportion to their probabilities.
    std::vector<mpz_class> GetMarginal(int animal) const;

    // Every clique's weights, and the messages between it and its parent; messages divide the
    // weights of the clique they go to.
    const CPotentialTable& GetBelief(int clique) const { return m_beliefs[clique]; }
    const CPotentialTable& GetUpward(int clique) const { return m_upward[clique]; }
    const CPotentialTable& GetDownward(int clique) const { return m_downward[clique]; }

private:
    CPotentialTable Factor(int young, int sire, int dam) const;
    std::vector<std::vector<int>> Scopes() const;

    const CLocusGroups& m_groups;
    int m_group;
    const Pedigree& m_pedigree;
    CJunctionTree m_tree;
    bool m_possible = false;
    std::vector<CPotentialTable> m_beliefs;
    std::vector<CPotentialTable> m_upward;
    std::vector<CPotentialTable> m_downward;
};
