/*
 * Computes exact joint weights of animals' states by passing messages over a junction tree. The
 * constructor builds the variables and the tree; Calibrate multiplies the factors into the cliques
 * and sends messages up and, in a full run, down again. Each clique's weights are then
 * proportional to the joint of its variables, and the messages are kept so that GetTreeJoint can
 * divide them out. GetStatesJoint translates between states and variables, and GetJoint combines
 * separate trees. These queries need a full Calibrate that returned true and found the pedigree
 * possible.
 */
#include "pedigree/treecalibration.h"

#include <algorithm>
#include <map>

namespace {
bool Stopped(const std::atomic<bool>* stop) {
    // Without a flag the work is never stopped. Relaxed order is enough, as the flag is only
    // polled and guards no other data here.
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

bool Holds(const std::vector<int>& variables, int variable) {
    return std::binary_search(variables.begin(), variables.end(), variable);
}

} // namespace

// m_tree is built from m_variables, both directly and through Scopes, so m_variables has to be
// declared before it in the class.
CTreeCalibration::CTreeCalibration(const CLocusGroups& groups, int group, const Pedigree& pedigree,
                                   double budget, const std::atomic<bool>* stop)
    : m_groups(groups), m_group(group), m_pedigree(pedigree), m_variables(groups, group, pedigree),
      m_tree(m_variables.GetSizes(), Scopes(), budget, stop) {
}

std::vector<std::vector<int>> CTreeCalibration::Scopes() const {
    // One scope per factor in the factors' order, because Calibrate later asks the tree for a
    // factor's clique by that index.
    std::vector<std::vector<int>> scopes;
    for (const CLocusVariables::Factor& factor : m_variables.GetFactors()) {
        scopes.push_back(factor.variables);
    }
    return scopes;
}

// The transmission counts at the factor's locus, or its box's indicator, over the states of
// its variables, those with one state fixed at it.
CPotentialTable CTreeCalibration::Factor(const CLocusVariables::Factor& factor) const {
    std::vector<int> members = factor.variables;
    std::sort(members.begin(), members.end());
    std::vector<int> variables;
    std::vector<int> sizes;
    for (const int member : members) {
        // A variable with one value is left out of the table, and valueOf supplies its value
        // instead. A variable with no value could not be read there, which is why Calibrate first
        // looks for animals without states.
        if (m_variables.GetValues(member).size() > 1) {
            variables.push_back(member);
            sizes.push_back(static_cast<int>(m_variables.GetValues(member).size()));
        }
    }
    CPotentialTable table(variables, sizes, 0);
    const auto valueOf = [&](std::size_t entry, int member) {
        const std::vector<int>& values = m_variables.GetValues(member);
        return values.size() == 1 ? values[0] : values[table.GetStateOf(entry, member)];
    };
    const int locus = m_variables.GetLocus(factor.at);
    for (std::size_t entry = 0; entry < table.GetEntryCount(); ++entry) {
        const int young = valueOf(entry, factor.variables[0]);
        if (factor.box) {
            table.At(entry) =
                m_variables.BoxHolds(factor.young, valueOf(entry, factor.variables[1]), factor.at,
                                     young)
                    ? 1
                    : 0;
            continue;
        }
        const int sire = valueOf(entry, factor.variables[1]);
        table.At(entry) =
            factor.dam >= 0
                ? m_groups.GetCount(locus, sire, valueOf(entry, factor.variables[2]), young)
                : m_groups.GetCountFromOne(locus, sire, young);
    }
    return table;
}

// A false return means the run was cut short by the stop flag or by the limit, and m_tooLong tells
// which. After a true return m_possible holds the answer. With possibleOnly the weights are cut to
// 0 and 1 and no downward messages are made, so the joints need a run without it.
bool CTreeCalibration::Calibrate(bool possibleOnly, const std::atomic<bool>* stop,
                                 double maxLimbs) {
    m_possible = false;
    m_tooLong = false;
    double limbs = 0;
    const auto tooLong = [&](const CPotentialTable& table) {
        // The limbs add up over the whole run, so the limit is on the sum of the tables counted,
        // not on one table.
        limbs += static_cast<double>(table.GetLimbCount());
        m_tooLong = limbs > maxLimbs;
        return m_tooLong;
    };
    const std::vector<CJunctionTree::Clique>& cliques = m_tree.GetCliques();
    for (std::size_t animal = 0; animal < m_pedigree.size(); ++animal) {
        // An animal without states leaves nothing possible, which is an answer and not a failure:
        // m_possible is still false.
        if (GetStates(static_cast<int>(animal)).empty()) {
            return true;
        }
    }
    m_beliefs.clear();
    for (const CJunctionTree::Clique& clique : cliques) {
        std::vector<int> sizes;
        for (const int member : clique.variables) {
            sizes.push_back(static_cast<int>(m_variables.GetValues(member).size()));
        }
        m_beliefs.emplace_back(clique.variables, std::move(sizes), 1);
    }
    const std::vector<CLocusVariables::Factor>& factors = m_variables.GetFactors();
    for (std::size_t index = 0; index < factors.size(); ++index) {
        const CPotentialTable table = Factor(factors[index]);
        const int clique = m_tree.GetFactorClique(static_cast<int>(index));
        if (clique < 0) {
            // A factor without a clique is read as a single number. A 0 makes the whole pedigree
            // impossible; any other value scales all weights alike and can be dropped.
            if (table.Get(0) == 0) {
                return true;
            }
            continue;
        }
        m_beliefs[clique].MultiplyBy(table);
        // Cutting back to 0 and 1 after each product keeps the numbers from growing.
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
            m_beliefs[index].MultiplyBy(m_upward[child]);
        }
        if (possibleOnly) {
            m_beliefs[index].Clamp();
        }
        // The parent needs only this subtree's weight per state of the separator. Reduce takes out
        // a common divisor, which changes nothing but the scale.
        if (cliques[index].parent >= 0) {
            m_upward[index] = m_beliefs[index].SumOnto(cliques[index].separator);
            if (possibleOnly) {
                m_upward[index].Clamp();
            } else {
                m_upward[index].Reduce();
            }
        } else if (m_beliefs[index].Total() == 0) {
            // The trees are independent, so a single root with total 0 rules out everything.
            possible = false;
        }
        if (Stopped(stop) || tooLong(m_beliefs[index])) {
            return false;
        }
    }
    m_possible = possible;
    if (possibleOnly || !possible) {
        return true;
    }
    // Down: a parent's weights hold its child's message, which divides their sums exactly.
    m_downward.assign(cliques.size(), {});
    for (std::size_t index = cliques.size(); index-- > 0;) {
        const int parent = cliques[index].parent;
        if (parent >= 0) {
            // The parent's sums contain this child's own upward message, which must not come back
            // to it. With message 2, 3 and weights 5, 7 from the rest of the tree, the sums are
            // 10, 21 and the division leaves 5, 7. It is exact because the parent was multiplied
            // by this same reduced message.
            m_downward[index] = m_beliefs[parent].SumOnto(cliques[index].separator);
            m_downward[index].DivideExactlyBy(m_upward[index]);
            m_downward[index].Reduce();
            m_beliefs[index].MultiplyBy(m_downward[index]);
            if (tooLong(m_beliefs[index]) || tooLong(m_downward[index])) {
                return false;
            }
        }
        if (Stopped(stop)) {
            return false;
        }
    }
    return true;
}

std::vector<mpz_class> CTreeCalibration::GetMarginal(int animal) const {
    return GetStatesJoint({animal});
}

std::vector<mpz_class> CTreeCalibration::GetStatesJoint(const std::vector<int>& animals) const {
    std::vector<int> variables;
    for (const int animal : animals) {
        for (int at = 0; at < m_variables.GetLocusCount(); ++at) {
            const int variable = m_variables.GetVariable(animal, at);
            if (m_variables.GetValues(variable).size() > 1) {
                variables.push_back(variable);
            }
        }
    }
    // GetJoint needs the variables rising, which also makes the strides below match the table's
    // own. Box variables are not asked for, so the joint has them summed out.
    std::sort(variables.begin(), variables.end());
    variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
    const CPotentialTable joint = GetJoint(variables);
    // Each variable's stride in the joint, the last fastest.
    std::map<int, std::size_t> strides;
    std::size_t stride = 1;
    for (std::size_t i = variables.size(); i-- > 0;) {
        strides[variables[i]] = stride;
        stride *= m_variables.GetValues(variables[i]).size();
    }
    // Per animal and state, its part of the joint's entry; -1 where a pair its variable lacks
    // leaves weight 0.
    std::vector<std::vector<long long>> parts;
    std::size_t count = 1;
    for (const int animal : animals) {
        std::vector<long long>& own = parts.emplace_back();
        for (const int state : GetStates(animal)) {
            long long part = 0;
            for (int at = 0; at < m_variables.GetLocusCount() && part >= 0; ++at) {
                const int variable = m_variables.GetVariable(animal, at);
                const std::vector<int>& values = m_variables.GetValues(variable);
                const int pair = m_groups.GetPairOf(state, m_variables.GetLocus(at));
                const auto found = std::lower_bound(values.begin(), values.end(), pair);
                if (found == values.end() || *found != pair) {
                    part = -1;
                } else if (values.size() > 1) {
                    // With stride 4 and values 3, 7, 9 the pair 9 adds 4 * 2 = 8. A variable with
                    // one value is not in the joint and adds nothing.
                    part += static_cast<long long>(strides[variable]) * (found - values.begin());
                }
            }
            own.push_back(part);
        }
        count *= own.size();
    }
    std::vector<mpz_class> weights(count, 0);
    for (std::size_t index = 0; index < count; ++index) {
        long long entry = 0;
        std::size_t rest = index;
        for (std::size_t k = parts.size(); k-- > 0 && entry >= 0;) {
            // The index is read digit by digit, the last animal's fastest: with 2 and 3 states,
            // index 5 is state 2 of the second animal and state 1 of the first, counted from 0.
            // Different animals have different variables, so their parts add up to one entry.
            const long long part = parts[k][rest % parts[k].size()];
            entry = part < 0 ? -1 : entry + part;
            rest /= parts[k].size();
        }
        if (entry >= 0) {
            weights[index] = joint.Get(static_cast<std::size_t>(entry));
        }
    }
    return weights;
}

CPotentialTable CTreeCalibration::GetJoint(const std::vector<int>& variables) const {
    const std::vector<CJunctionTree::Clique>& cliques = m_tree.GetCliques();
    // Trees of the forest are independent.
    std::map<int, std::vector<int>> byRoot;
    for (const int variable : variables) {
        int clique = m_tree.GetCliqueOf(variable);
        while (cliques[clique].parent >= 0) {
            clique = cliques[clique].parent;
        }
        byRoot[clique].push_back(variable);
    }
    std::vector<CPotentialTable> joints;
    for (const auto& [root, inTree] : byRoot) {
        joints.push_back(GetTreeJoint(inTree));
    }
    if (joints.empty()) {
        // GetStatesJoint asks for no variables when all of them have one value, and the only
        // combination then gets weight 1.
        return CPotentialTable({}, {}, 1);
    }
    if (joints.size() == 1) {
        return std::move(joints.front());
    }
    std::vector<const CPotentialTable*> tables;
    for (const CPotentialTable& joint : joints) {
        tables.push_back(&joint);
    }
    return CPotentialTable::SumOfProduct(tables, variables);
}

// The cliques between the variables' form a subtree; its cliques' weights over those of the
// separators between them are the joint of their variables, summed onto the variables wanted
// from the leaves of the subtree up to its top.
CPotentialTable CTreeCalibration::GetTreeJoint(const std::vector<int>& variables) const {
    const std::vector<CJunctionTree::Clique>& cliques = m_tree.GetCliques();
    for (const int variable : variables) {
        const std::vector<int>& members = cliques[m_tree.GetCliqueOf(variable)].variables;
        // A clique that holds all the variables already has their joint up to scale, so no
        // messages are needed.
        if (std::all_of(variables.begin(), variables.end(),
                        [&](int other) { return Holds(members, other); })) {
            return m_beliefs[m_tree.GetCliqueOf(variable)].SumOnto(variables);
        }
    }
    std::vector<int> targets;
    for (const int variable : variables) {
        targets.push_back(m_tree.GetCliqueOf(variable));
    }
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::vector<int> below(cliques.size(), 0); // targets in each clique's subtree
    for (const int target : targets) {
        for (int clique = target; clique >= 0; clique = cliques[clique].parent) {
            ++below[clique];
        }
    }
    const int all = static_cast<int>(targets.size());
    // The top: the first clique, children first, that holds every target below it.
    int top = 0;
    // Children have lower indexes than their parents, so the first match is the lowest common
    // ancestor. The search ends because GetJoint passes variables of one tree, whose root counts
    // all the targets.
    while (below[top] != all) {
        ++top;
    }
    std::map<int, CPotentialTable> messages;
    for (int clique = 0; clique <= top; ++clique) {
        if (below[clique] == 0) {
            continue;
        }
        CPotentialTable table = m_beliefs[clique];
        if (clique != top) {
            // Takes out what came from above, leaving the weights of this subtree. The top keeps
            // its downward message, which stands for the rest of the tree.
            table.DivideExactlyBy(m_downward[clique]);
        }
        std::vector<CPotentialTable> got; // the messages of its children
        for (const int child : cliques[clique].children) {
            const auto message = messages.find(child);
            if (message != messages.end()) {
                // The new message replaces the child's upward one; with both, that subtree would
                // count twice. A child with no target below it keeps its upward message in the
                // table.
                table.DivideExactlyBy(m_upward[child]);
                got.push_back(std::move(message->second));
                messages.erase(message);
            }
        }
        // The children's messages are taken in one at a time, each product summed onto what is
        // still wanted: two targets' messages never meet the whole clique at once.
        const auto wanted = [&](int variable, std::size_t next) {
            // A variable stays if it is asked for, if the parent shares it, or if a message still
            // to be taken in has to be matched on it.
            if (Holds(variables, variable) ||
                (clique != top && Holds(cliques[clique].separator, variable))) {
                return true;
            }
            return std::any_of(got.begin() + static_cast<std::ptrdiff_t>(next), got.end(),
                               [&](const CPotentialTable& message) {
                                   return Holds(message.GetVariables(), variable);
                               });
        };
        CPotentialTable summed;
        std::vector<const CPotentialTable*> tables = {&table};
        // The first round runs even without messages, so that a leaf's table is summed too. With
        // two messages, the first round keeps the second's variables, and the second round
        // multiplies that result by the second message.
        for (std::size_t next = 0; next == 0 || next < got.size(); ++next) {
            if (next < got.size()) {
                tables.push_back(&got[next]);
            }
            std::vector<int> kept;
            for (const CPotentialTable* factor : tables) {
                for (const int variable : factor->GetVariables()) {
                    if (wanted(variable, next + 1) && !Holds(kept, variable)) {
                        kept.insert(std::lower_bound(kept.begin(), kept.end(), variable), variable);
                    }
                }
            }
            // The new table is finished before the assignment overwrites summed, which from the
            // second round on is itself one of the factors.
            summed = CPotentialTable::SumOfProduct(tables, kept);
            tables = {&summed};
        }
        summed.Reduce();
        if (clique == top) {
            return summed;
        }
        messages.emplace(clique, std::move(summed));
    }
    // Reached only with an empty list of variables, as otherwise the top returns from the loop;
    // GetJoint never passes an empty one.
    return {};
}
