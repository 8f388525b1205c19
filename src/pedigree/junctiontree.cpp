/*
 * Turns the factors' scopes into a graph of linked variables and eliminates them through a
 * priority queue, each elimination leaving one clique. An eliminated variable is taken out of its
 * neighbours' lists, so a separator holds only variables eliminated later, and a parent has a
 * higher index than its children. A building that goes over budget or is stopped returns before
 * parents, children and factor cliques are set, so the tree may be walked only when IsComplete
 * holds.
 */
#include "pedigree/junctiontree.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <tuple>

namespace {
void Link(std::vector<int>& neighbours, int variable) {
    const auto at = std::lower_bound(neighbours.begin(), neighbours.end(), variable);
    if (at == neighbours.end() || *at != variable) {
        neighbours.insert(at, variable);
    }
}

bool Linked(const std::vector<int>& neighbours, int variable) {
    return std::binary_search(neighbours.begin(), neighbours.end(), variable);
}
} // namespace

CJunctionTree::CJunctionTree(const std::vector<int>& sizes,
                             const std::vector<std::vector<int>>& scopes, double budget,
                             const std::atomic<bool>* stop)
    : m_cliqueOf(sizes.size(), -1), m_factorClique(scopes.size(), -1) {
    const int count = static_cast<int>(sizes.size());
    const auto takesPart = [&sizes](int variable) { return sizes[variable] > 1; };
    std::vector<std::vector<int>> neighbours(sizes.size());
    for (const std::vector<int>& scope : scopes) {
        for (const int from : scope) {
            for (const int to : scope) {
                if (from != to && takesPart(from) && takesPart(to)) {
                    Link(neighbours[from], to);
                }
            }
        }
    }

    // Scores of variables whose neighbourhood did not change since are not brought up to date
    // when a link among their neighbours is added: cheap, and only the order suffers.
    using Score = std::tuple<long long, double, int>; // new links, table entries, variable
    // A 2-state variable with three neighbours of 2 states, none linked to another, scores 3 new
    // links and 16 entries. Equal scores fall to the lower variable, which makes the order
    // repeatable.
    const auto scoreOf = [&](int variable) {
        const std::vector<int>& around = neighbours[variable];
        long long added = 0;
        double entries = sizes[variable];
        for (std::size_t i = 0; i < around.size(); ++i) {
            entries *= sizes[around[i]];
            for (std::size_t j = i + 1; j < around.size(); ++j) {
                added += Linked(neighbours[around[i]], around[j]) ? 0 : 1;
            }
        }
        return Score{added, entries, variable};
    };
    std::priority_queue<Score, std::vector<Score>, std::greater<>> queue;
    std::vector<Score> current(sizes.size());
    for (int variable = 0; variable < count; ++variable) {
        if (takesPart(variable)) {
            current[variable] = scoreOf(variable);
            queue.push(current[variable]);
        }
    }
    std::vector<int> eliminatedAt(sizes.size(), std::numeric_limits<int>::max());
    double biggestEntries = 0;
    while (!queue.empty()) {
        const Score top = queue.top();
        queue.pop();
        const int variable = std::get<2>(top);
        // A changed score leaves its old entry in the queue, to be dropped here. The first test is
        // needed as well: a variable rescored to the same value is queued twice, and both entries
        // equal current.
        if (eliminatedAt[variable] != std::numeric_limits<int>::max() || top != current[variable]) {
            continue;
        }
        const std::vector<int> around = neighbours[variable];
        const int index = static_cast<int>(m_cliques.size());
        eliminatedAt[variable] = index;
        m_cliqueOf[variable] = index;
        Clique& clique = m_cliques.emplace_back();
        clique.separator = around;
        clique.variables = around;
        Link(clique.variables, variable);
        double entries = 1;
        for (const int member : clique.variables) {
            entries *= sizes[member];
        }
        m_work += entries;
        if (entries > biggestEntries) {
            biggestEntries = entries;
            m_biggest = index;
        }
        // Tested after the clique is counted, so m_work can end above the budget. When both
        // reasons hold, the budget is the one reported.
        if (m_work > budget || (stop != nullptr && stop->load(std::memory_order_relaxed))) {
            m_stopped = m_work <= budget;
            m_complete = false;
            return;
        }
        for (const int neighbour : around) {
            std::vector<int>& links = neighbours[neighbour];
            // Links go both ways, so the variable is sure to be found; erasing at the end of the
            // list would be undefined.
            links.erase(std::lower_bound(links.begin(), links.end(), variable));
            for (const int other : around) {
                if (other != neighbour) {
                    Link(links, other);
                }
            }
        }
        // A second pass, because the scores need all the new links among the neighbours in place.
        for (const int neighbour : around) {
            current[neighbour] = scoreOf(neighbour);
            queue.push(current[neighbour]);
        }
    }

    // A clique's parent is the clique of the first of its separator's variables eliminated.
    for (Clique& clique : m_cliques) {
        // Eliminating a variable links all its neighbours, so the first separator member to go has
        // the others in its clique. With sizes 2, 2, 2 and scopes {0, 1} and {1, 2}, the cliques
        // are {0, 1}, {1, 2} and {2}, and their parents 1, 2 and -1.
        int parent = std::numeric_limits<int>::max();
        for (const int member : clique.separator) {
            parent = std::min(parent, eliminatedAt[member]);
        }
        if (parent != std::numeric_limits<int>::max()) {
            clique.parent = parent;
        }
    }
    for (int index = 0; index < static_cast<int>(m_cliques.size()); ++index) {
        if (m_cliques[index].parent >= 0) {
            m_cliques[m_cliques[index].parent].children.push_back(index);
        }
    }
    // A factor lies in the clique of its first variable eliminated.
    for (std::size_t factor = 0; factor < scopes.size(); ++factor) {
        // The members that take part were linked pairwise at the start, so the clique of the first
        // one eliminated holds the rest.
        int first = std::numeric_limits<int>::max();
        for (const int member : scopes[factor]) {
            if (takesPart(member)) {
                first = std::min(first, eliminatedAt[member]);
            }
        }
        if (first != std::numeric_limits<int>::max()) {
            m_factorClique[factor] = first;
        }
    }
}
