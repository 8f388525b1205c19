/*
 * Weighs the state combinations of a pedigree by passing messages over a junction tree. The
 * constructor builds the tree from each animal's state count and the groups of young with parents.
 * Calibrate then multiplies each transmission table into its clique, sends messages from the
 * leaves to the roots and, unless only possibility is asked, back down. GetMarginal reads the
 * finished clique tables, so it needs a full Calibrate that returned true and left IsPossible
 * true.
 */
#include "colony/treecalibration.h"

namespace {
std::vector<int> Sizes(const CLocusGroups& groups, int group, std::size_t animals) {
    std::vector<int> sizes(animals);
    for (std::size_t animal = 0; animal < animals; ++animal) {
        sizes[animal] = static_cast<int>(groups.GetStates(group, static_cast<int>(animal)).size());
    }
    return sizes;
}

// A null flag means the run can't be stopped. Relaxed order is enough, as no other data is read on
// the strength of the flag.
bool Stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}
} // namespace

// Scopes reads m_pedigree while m_tree is being initialised, so m_pedigree must stay declared
// before m_tree.
CTreeCalibration::CTreeCalibration(const CLocusGroups& groups, int group, const Pedigree& pedigree)
    : m_groups(groups), m_group(group), m_pedigree(pedigree),
      m_tree(Sizes(groups, group, pedigree.size()), Scopes()) {
}

// The young and its recorded parents.
std::vector<std::vector<int>> CTreeCalibration::Scopes() const {
    // Calibrate numbers its factors in this same order, skipping the same animals, so a change to
    // one loop must be made in the other.
    std::vector<std::vector<int>> scopes;
    for (std::size_t young = 0; young < m_pedigree.size(); ++young) {
        const PedigreeAnimal& animal = m_pedigree[young];
        if (animal.sire >= 0 || animal.dam >= 0) {
            std::vector<int>& scope = scopes.emplace_back(1, static_cast<int>(young));
            for (const int parent : {animal.sire, animal.dam}) {
                if (parent >= 0) {
                    scope.push_back(parent);
                }
            }
        }
    }
    return scopes;
}

// The transmission counts over the states of the young and its parents (dam -1 for a parent
// not recorded), those with one state fixed at it.
CPotentialTable CTreeCalibration::Factor(int young, int sire, int dam) const {
    std::vector<int> members = {young, sire};
    if (dam >= 0) {
        members.push_back(dam);
    }
    std::sort(members.begin(), members.end());
    std::vector<int> variables;
    std::vector<int> sizes;
    for (const int member : members) {
        // An animal with one state adds no dimension: a young with 3 states, a sire with 1 and a
        // dam with 2 give a table over young and dam, of sizes 3 and 2.
        if (GetStates(member).size() > 1) {
            variables.push_back(member);
            sizes.push_back(static_cast<int>(GetStates(member).size()));
        }
    }
    CPotentialTable factor(variables, sizes, 0);
    const auto stateOf = [&](std::size_t entry, int member) {
        const std::vector<int>& states = GetStates(member);
        // The table counts positions in the animal's state list, while the transmission counts are
        // asked for by the state itself.
        return states.size() == 1 ? states[0] : states[factor.GetStateOf(entry, member)];
    };
    for (std::size_t entry = 0; entry < factor.GetEntryCount(); ++entry) {
        const int y = stateOf(entry, young);
        const int s = stateOf(entry, sire);
        factor.At(entry) = dam >= 0 ? m_groups.GetTransmission(m_group, y, s, stateOf(entry, dam))
                                    : m_groups.GetTransmissionFromOne(m_group, y, s);
    }
    return factor;
}

bool CTreeCalibration::Calibrate(bool possibleOnly, const std::atomic<bool>* stop) {
    // Cleared first, so that the early returns below leave the answer at impossible. Returning
    // true means only that the run was finished.
    m_possible = false;
    const std::vector<CJunctionTree::Clique>& cliques = m_tree.GetCliques();
    for (std::size_t animal = 0; animal < m_pedigree.size(); ++animal) {
        if (GetStates(static_cast<int>(animal)).empty()) {
            return true;
        }
    }
    m_beliefs.clear();
    for (const CJunctionTree::Clique& clique : cliques) {
        std::vector<int> sizes;
        for (const int member : clique.variables) {
            sizes.push_back(static_cast<int>(GetStates(member).size()));
        }
        // Ones are neutral under the multiplications that follow.
        m_beliefs.emplace_back(clique.variables, std::move(sizes), 1);
    }
    int factor = 0;
    for (std::size_t young = 0; young < m_pedigree.size(); ++young) {
        const PedigreeAnimal& animal = m_pedigree[young];
        if (animal.sire < 0 && animal.dam < 0) {
            continue;
        }
        // A lone parent takes the first place: sire -1 and dam 7 give first 7 and second -1.
        const int first = animal.sire >= 0 ? animal.sire : animal.dam;
        const int second = animal.sire >= 0 ? animal.dam : -1;
        const CPotentialTable table = Factor(static_cast<int>(young), first, second);
        const int clique = m_tree.GetFactorClique(factor++);
        // With no clique the factor is a single number. Zero rules out the whole pedigree; any
        // other value scales all weights alike and can be dropped.
        if (clique < 0) {
            if (table.Get(0) == 0) {
                return true;
            }
            continue;
        }
        m_beliefs[clique].MultiplyBy(table);
        if (possibleOnly) {
            m_beliefs[clique].Clamp();
        }
        if (Stopped(stop)) {
            return false;
        }
    }

    // Up: children come before their parents.
    m_upward.assign(cliques.size(), {});
    bool possible = true;
    for (std::size_t index = 0; index < cliques.size(); ++index) {
        for (const int child : cliques[index].children) {
            // The child's message is ready, as its index is lower than this one.
            m_beliefs[index].MultiplyBy(m_upward[child]);
        }
        if (possibleOnly) {
            m_beliefs[index].Clamp();
        }
        if (cliques[index].parent >= 0) {
            m_upward[index] = m_beliefs[index].SumOnto(cliques[index].separator);
            if (possibleOnly) {
                m_upward[index].Clamp();
            } else {
                // Only proportions matter, so 6 and 9 become 2 and 3, which keeps the exact
                // integers small.
                m_upward[index].Reduce();
            }
        } else if (m_beliefs[index].Total() == 0) {
            possible = false;
        }
        if (Stopped(stop)) {
            return false;
        }
    }
    m_possible = possible;
    if (possibleOnly || !possible) {
        return true;
    }
    // Down: a parent's weights hold its child's message, which divides their sums exactly.
    m_downward.assign(cliques.size(), {});
    // Reverse order completes a parent's weights before its children read them.
    for (std::size_t index = cliques.size(); index-- > 0;) {
        const int parent = cliques[index].parent;
        if (parent >= 0) {
            m_downward[index] = m_beliefs[parent].SumOnto(cliques[index].separator);
            // Takes out what the child itself sent, or it would be counted twice: if the child
            // sent 3 and the rest weighs 4, the parent's sum is 12, and 12 / 3 gives back 4.
            m_downward[index].DivideExactlyBy(m_upward[index]);
            m_downward[index].Reduce();
            m_beliefs[index].MultiplyBy(m_downward[index]);
        }
        // A stop here leaves IsPossible true with some cliques still lacking their downward
        // message, so callers must check the return value.
        if (Stopped(stop)) {
            return false;
        }
    }
    return true;
}

std::vector<mpz_class> CTreeCalibration::GetMarginal(int animal) const {
    const std::vector<int>& states = GetStates(animal);
    // No states give an empty result, and a single state gets weight 1 without consulting a table.
    if (states.size() <= 1) {
        return std::vector<mpz_class>(states.size(), mpz_class(1));
    }
    const CPotentialTable sums =
        m_beliefs[m_tree.GetCliqueOf(animal)].SumOnto(std::vector<int>{animal});
    std::vector<mpz_class> weights(states.size());
    for (std::size_t state = 0; state < states.size(); ++state) {
        weights[state] = sums.Get(state);
    }
    return weights;
}
