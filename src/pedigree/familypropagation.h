#pragma once

#include "pedigree/familycluster.h"
#include "pedigree/locusgroups.h"
#include "pedigree/locusvariables.h"
#include "register/pedigree.h"

#include <atomic>
#include <functional>
#include <vector>

// The approximate posterior of one group of loci where the exact one is too much work:
// iterative peeling, that is belief propagation over the pedigree's nuclear families, in
// floating point. The variables are those of the exact method (CLocusVariables); each pair of
// parents with all their young at a locus is one factor, so that the loops of siblings, which
// share both parents, lie inside a factor, and families tied by the mating of siblings or of a
// parent with its young are one factor too (CFamilyCluster): only the longer loops of related
// matings are left to the iteration. An animal of several boxes keeps its box variable, tied to
// each of its loci.
// Messages are updated factor by factor from a queue, each factor again only when a message
// into it changed by more than kTolerance, at most kMaxSweeps times the factors in all: the
// same register gives the same figures, in bounded time.
class CFamilyPropagation {
public:
    static constexpr double kTolerance = 1e-6;
    static constexpr int kMaxSweeps = 60;
    // Updates between two looks at the stop flag (and two reports of progress).
    static constexpr long long kCheckEvery = 64;
    // Held at one state of an animal, the propagation starts from its answer and sends on
    // only what moves by more than this.
    static constexpr double kConditionedTolerance = 1e-6;
    // The share of an animal's probability whose states are not held one by one.
    static constexpr double kNeglected = 1e-4;
    // Rounds of fitting an animal's states to its pairs' beliefs, at most.
    static constexpr int kFitRounds = 100;

    CFamilyPropagation(const CLocusGroups& groups, int group, const Pedigree& pedigree);

    // False when stop was set before the end. progress, if given, is told the share done.
    bool Propagate(const std::atomic<bool>* stop,
                   const std::function<void(double)>& progress = nullptr);
    // False when the messages showed that what is recorded cannot all be true.
    bool IsPossible() const { return m_possible; }
    const std::vector<int>& GetStates(int animal) const {
        return m_groups.GetStates(m_group, animal);
    }
    // The probabilities of the animal's states (GetStates), summing to 1.
    std::vector<double> GetMarginal(int animal) const;
    // Per state of the animal (GetStates), its probability and the probabilities of each
    // other's states given it, by propagating again with the animal held at that state; empty
    // when stopped.
    std::vector<std::vector<std::vector<double>>>
    GetConditioned(int animal, const std::vector<int>& others, std::vector<double>& own,
                   const std::atomic<bool>* stop) const;

private:
    struct Factor {
        int at = 0;              // the group's locus
        int box = -1;            // the box variable, for a box factor
        int cluster = -1;        // else its families
        std::vector<char> holds; // of a box factor: per box and pair, whether the box holds it
        std::vector<int> edges;  // in the order of the cluster's variables
    };
    struct Edge {
        int variable = 0;
        int factor = 0;
        std::size_t offset = 0; // of its message to the variable
    };
    struct Messages {
        std::vector<double> values;                // per edge, from its factor to its variable
        std::vector<std::vector<double>> evidence; // per variable, empty for none
        double tolerance = kTolerance;             // a message moving less is not sent on
    };

    // The product of the messages into the variable but the edge's (-1 for none).
    void Incoming(const Messages& messages, int variable, int except,
                  std::vector<double>& into) const;
    // Brings the factor's messages up to date; the variables whose messages changed.
    bool Update(Messages& messages, int factor, std::vector<int>& changed) const;
    bool UpdateCluster(Messages& messages, const Factor& factor, std::vector<int>& changed) const;
    bool UpdateBox(Messages& messages, const Factor& factor, std::vector<int>& changed) const;
    bool Store(Messages& messages, int edge, std::vector<double>& message,
               std::vector<int>& changed) const;
    // Runs the queue until no message changes; false when stopped or impossible.
    bool Run(Messages& messages, std::vector<int> queue, const std::atomic<bool>* stop,
             const std::function<void(double)>& progress, bool& possible) const;
    std::vector<double> StateWeights(const Messages& messages, int animal) const;

    const CLocusGroups& m_groups;
    int m_group;
    CLocusVariables m_variables;
    std::vector<CFamilyCluster> m_clusters;
    std::vector<Factor> m_factors;
    std::vector<Edge> m_edges;
    std::vector<std::vector<int>> m_edgesOf; // per variable
    std::vector<int> m_boxEdge;              // per locus variable, its box factor's edge or -1
    std::vector<int> m_boxOf;                // per animal, its box variable or -1
    Messages m_messages;
    bool m_possible = true;
};
