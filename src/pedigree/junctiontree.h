#pragma once

#include <atomic>
#include <limits>
#include <vector>

// A tree of cliques of variables, built by eliminating the variables one by one, each time the
// one whose elimination adds the fewest new links between its neighbours (then the one with
// the smallest table): every factor's variables lie in one clique, and the cliques holding a
// variable form a connected part of the tree. A variable with one state takes no part.
class CJunctionTree {
public:
    struct Clique {
        std::vector<int> variables; // in rising order
        std::vector<int> separator; // the variables it shares with its parent, in rising order
        int parent = -1;            // -1 for a root: the tree may be a forest
        std::vector<int> children;
    };

    // sizes: the number of states of each variable; scopes: the variables of each factor.
    CJunctionTree(const std::vector<int>& sizes, const std::vector<std::vector<int>>& scopes,
                  double budget = std::numeric_limits<double>::infinity(),
                  const std::atomic<bool>* stop = nullptr);

    // False when the building gave up: the work is then what it had reached, more than the
    // budget (or less, when stopped), and the biggest clique the biggest until then.
    bool IsComplete() const { return m_complete; }
    bool IsStopped() const { return m_stopped; }

    // Children before their parents.
    const std::vector<Clique>& GetCliques() const { return m_cliques; }
    // A clique holding the variable, -1 when it takes no part.
    int GetCliqueOf(int variable) const { return m_cliqueOf[variable]; }
    // The clique that holds every variable of the factor, -1 when none takes part.
    int GetFactorClique(int factor) const { return m_factorClique[factor]; }
    // The number of entries of the cliques' tables together, and of the biggest.
    double GetWork() const { return m_work; }
    int GetBiggestClique() const { return m_biggest; }

private:
    std::vector<Clique> m_cliques;
    std::vector<int> m_cliqueOf;
    std::vector<int> m_factorClique;
    double m_work = 0;
    int m_biggest = -1;
    bool m_complete = true;
    bool m_stopped = false;
};
