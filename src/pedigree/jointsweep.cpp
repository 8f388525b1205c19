/*
 * Runs one breadth-first sweep in the constructor and keeps a two-animal table for each animal it
 * reaches; GetJoint reads those tables or, where there is none, asks the calibration. The sweep
 * starts at the cliques holding the animal and gives each later clique a table with the animal's
 * state as an extra variable, from which Record sums the joint. The calibration is held by
 * reference and must outlive the object. After a stop, animals not yet reached look to GetJoint
 * like independent ones, so IsStopped has to be asked first.
 */
#include "pedigree/jointsweep.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace {
// Keeps the list in rising order and free of duplicates: With({4}, 2) gives {2, 4}, and adding 4
// again changes nothing.
std::vector<int> With(std::vector<int> variables, int variable) {
    const auto at = std::lower_bound(variables.begin(), variables.end(), variable);
    if (at == variables.end() || *at != variable) {
        variables.insert(at, variable);
    }
    return variables;
}
} // namespace

CJointSweep::CJointSweep(const CTreeCalibration& calibration, int animal,
                         const std::atomic<bool>* stop)
    : m_calibration(calibration), m_animal(animal), m_joints(calibration.GetAnimalCount()),
      m_reached(calibration.GetAnimalCount(), 0) {
    const CJunctionTree& tree = calibration.GetTree();
    const std::vector<CJunctionTree::Clique>& cliques = tree.GetCliques();
    if (calibration.GetVariables().GetLocusCount() > 1) {
        return; // the animal is several variables: each joint is asked of the tree
    }
    if (tree.GetCliqueOf(animal) < 0) {
        return; // one state: the joint is the other's own
    }
    const int states = static_cast<int>(calibration.GetStates(animal).size());
    // Weights carrying the animal's state, for the cliques reached and not yet swept on.
    std::vector<std::optional<CPotentialTable>> carried(cliques.size());
    std::vector<char> visited(cliques.size(), 0);
    std::deque<int> queue;
    // All holders are marked before the loop, so no message enters them: their own beliefs already
    // carry the animal's state.
    for (std::size_t index = 0; index < cliques.size(); ++index) {
        if (std::binary_search(cliques[index].variables.begin(), cliques[index].variables.end(),
                               animal)) {
            visited[index] = 1;
            queue.push_back(static_cast<int>(index));
            Record(static_cast<int>(index), calibration.GetBelief(static_cast<int>(index)));
        }
    }
    while (!queue.empty()) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            m_stopped = true;
            return;
        }
        const int from = queue.front();
        queue.pop_front();
        const CPotentialTable& weights =
            carried[from] ? *carried[from] : calibration.GetBelief(from);
        std::vector<int> neighbours = cliques[from].children;
        if (cliques[from].parent >= 0) {
            neighbours.push_back(cliques[from].parent);
        }
        for (const int to : neighbours) {
            if (visited[to] != 0) {
                continue;
            }
            visited[to] = 1;
            // An edge's separator and both its messages are kept under the child's index, so the
            // direction decides which index to read.
            const bool down = cliques[to].parent == from;
            const std::vector<int>& separator =
                down ? cliques[to].separator : cliques[from].separator;
            // What the clique sent here divides these weights; what it got from here, its own.
            const CPotentialTable& sentHere =
                down ? calibration.GetUpward(to) : calibration.GetDownward(from);
            const CPotentialTable& gotFromHere =
                down ? calibration.GetDownward(to) : calibration.GetUpward(from);
            CPotentialTable message = weights.SumOnto(With(separator, animal));
            // Takes out what the neighbour itself had contributed, which would otherwise count
            // twice once the message meets its weights.
            message.DivideExactlyBy(sentHere);
            message.Reduce();
            // A copy with the old message from here taken out; the new one, which tells the
            // animal's states apart, takes its place.
            CPotentialTable own = calibration.GetBelief(to);
            own.DivideExactlyBy(gotFromHere);
            CPotentialTable joint = own.Extended(animal, states);
            joint.MultiplyBy(message);
            // Has to come before the move, which gives the table away.
            Record(to, joint);
            carried[to] = std::move(joint);
            queue.push_back(to);
        }
        // Dropped only after the last neighbour, as weights may refer to this table.
        carried[from].reset();
    }
}

// A clique is made by eliminating one variable, so at most one member passes the test, and an
// animal found in several cliques is summed once. The weights must include the animal's state.
void CJointSweep::Record(int clique, const CPotentialTable& weights) {
    const CJunctionTree& tree = m_calibration.GetTree();
    for (const int member : tree.GetCliques()[clique].variables) {
        if (member != m_animal && tree.GetCliqueOf(member) == clique) {
            m_joints[member] = weights.SumOnto(With({m_animal}, member));
            m_reached[member] = 1;
        }
    }
}

// The other must not be the animal itself, for which Record stores nothing.
std::vector<std::vector<mpz_class>> CJointSweep::GetJoint(int other) const {
    const std::vector<int>& mine = m_calibration.GetStates(m_animal);
    const std::vector<int>& theirs = m_calibration.GetStates(other);
    std::vector<std::vector<mpz_class>> joint(mine.size(),
                                              std::vector<mpz_class>(theirs.size(), 0));
    if (m_calibration.GetVariables().GetLocusCount() > 1) {
        const std::vector<mpz_class> weights = m_calibration.GetStatesJoint({m_animal, other});
        for (std::size_t i = 0; i < mine.size(); ++i) {
            for (std::size_t j = 0; j < theirs.size(); ++j) {
                // The other's state runs fastest: if it has 3 states, row 2 and column 1 are
                // weight 7.
                joint[i][j] = weights[i * theirs.size() + j];
            }
        }
        return joint;
    }
    if (m_reached[other] == 0) {
        // Apart in the tree, or one of the two with one state: independent.
        const std::vector<mpz_class> first = m_calibration.GetMarginal(m_animal);
        const std::vector<mpz_class> second = m_calibration.GetMarginal(other);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            for (std::size_t j = 0; j < theirs.size(); ++j) {
                joint[i][j] = first[i] * second[j];
            }
        }
        return joint;
    }
    const CPotentialTable& table = m_joints[other];
    for (std::size_t entry = 0; entry < table.GetEntryCount(); ++entry) {
        // States are looked up by animal, so it does not matter which of the two comes first in
        // the table.
        joint[static_cast<std::size_t>(table.GetStateOf(entry, m_animal))]
             [static_cast<std::size_t>(table.GetStateOf(entry, other))] = table.Get(entry);
    }
    return joint;
}
