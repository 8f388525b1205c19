#pragma once

#include "pedigree/junctiontree.h"
#include "pedigree/locusgroups.h"
#include "pedigree/locusvariables.h"
#include "pedigree/potentialtable.h"
#include "register/pedigree.h"

#include <atomic>
#include <limits>
#include <vector>

// One group of loci over the whole pedigree, its variables each animal's pair at each locus and
// the box of an animal of several (CLocusVariables); each young with its parents a factor of
// transmission counts a locus, a founder's prior the flat indicator of its states (its
// constant cancels). Calibrating the junction tree passes exact messages up and down once,
// each divided by the greatest common divisor of its weights; then every clique holds the joint
// weights of its variables given everything recorded.
class CTreeCalibration {
public:
    // The tree is built within budget (CJunctionTree): beyond it, or stopped, the calibration
    // cannot be made.
    CTreeCalibration(const CLocusGroups& groups, int group, const Pedigree& pedigree,
                     double budget = std::numeric_limits<double>::infinity(),
                     const std::atomic<bool>* stop = nullptr);

    const CJunctionTree& GetTree() const { return m_tree; }
    std::size_t GetAnimalCount() const { return m_pedigree.size(); }
    const std::vector<int>& GetStates(int animal) const {
        return m_groups.GetStates(m_group, animal);
    }

    // False when stop was set before the end, or when the tables' numbers came to hold more
    // than maxLimbs limbs together (IsTooLong): the length of the numbers is work as well.
    // With possibleOnly, only whether everything recorded can be true, by one pass of yes and
    // no.
    bool Calibrate(bool possibleOnly, const std::atomic<bool>* stop,
                   double maxLimbs = std::numeric_limits<double>::infinity());
    bool IsTooLong() const { return m_tooLong; }
    bool IsPossible() const { return m_possible; }
    // The weights of the animal's states (GetStates), in proportion to their probabilities.
    std::vector<mpz_class> GetMarginal(int animal) const;
    // The joint weights of the states of distinct animals, over every combination of them, the
    // first animal's state slowest.
    std::vector<mpz_class> GetStatesJoint(const std::vector<int>& animals) const;
    // The joint weights of some variables that take part (in rising order), from the cliques
    // of the tree between theirs.
    CPotentialTable GetJoint(const std::vector<int>& variables) const;
    const CLocusVariables& GetVariables() const { return m_variables; }

    // Every clique's weights, and the messages between it and its parent; messages divide the
    // weights of the clique they go to.
    const CPotentialTable& GetBelief(int clique) const { return m_beliefs[clique]; }
    const CPotentialTable& GetUpward(int clique) const { return m_upward[clique]; }
    const CPotentialTable& GetDownward(int clique) const { return m_downward[clique]; }

private:
    CPotentialTable Factor(const CLocusVariables::Factor& factor) const;
    std::vector<std::vector<int>> Scopes() const;
    // Within one tree of the forest.
    CPotentialTable GetTreeJoint(const std::vector<int>& variables) const;

    const CLocusGroups& m_groups;
    int m_group;
    const Pedigree& m_pedigree;
    CLocusVariables m_variables;
    CJunctionTree m_tree;
    bool m_possible = false;
    bool m_tooLong = false;
    std::vector<CPotentialTable> m_beliefs;
    std::vector<CPotentialTable> m_upward;
    std::vector<CPotentialTable> m_downward;
};
