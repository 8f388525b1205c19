/*
 * Estimates how probable each animal's states are over one group of loci, by passing messages
 * between variables and the factors that tie them. The constructor builds the graph and gives
 * every message a flat start. Propagate then works through a queue of factors until no change is
 * worth sending on, the update limit is reached, stop is set or a factor finds nothing possible.
 * GetMarginal and GetConditioned turn the messages into state weights, so Propagate has to come
 * first. Conditioning runs on a copy of the messages, which leaves the shared answer untouched.
 */
#include "pedigree/familypropagation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
#include <tuple>

namespace {
// A null flag means the run can't be stopped. Relaxed order is enough, since no other data is read
// on the strength of the flag.
bool Stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Scales the weights to sum 1; false when they are all 0.
bool Normalise(std::vector<double>& weights) {
    double total = 0;
    for (const double weight : weights) {
        total += weight;
    }
    // Written as a negation so that a NaN total fails too; the weights are then left as they were.
    if (!(total > 0)) {
        return false;
    }
    for (double& weight : weights) {
        weight /= total;
    }
    return true;
}
} // namespace

// The graph is built in a fixed order: box factors as they are met, then the clusters locus by
// locus, and the message offsets last, when all edges exist.
CFamilyPropagation::CFamilyPropagation(const CLocusGroups& groups, int group,
                                       const Pedigree& pedigree)
    : m_groups(groups), m_group(group), m_variables(groups, group, pedigree) {
    const std::size_t variableCount = m_variables.GetSizes().size();
    m_edgesOf.resize(variableCount);
    m_boxEdge.assign(variableCount, -1);
    m_boxOf.assign(pedigree.size(), -1);
    // The edge takes m_factors.size() as its factor's index, so a factor has to be pushed before
    // the edges of the next one are added. The order of the calls is the order of factor.edges,
    // which the updates index by position.
    const auto addEdge = [&](Factor& factor, int variable) {
        const int edge = static_cast<int>(m_edges.size());
        m_edges.push_back({variable, static_cast<int>(m_factors.size()), 0});
        factor.edges.push_back(edge);
        m_edgesOf[variable].push_back(edge);
        return edge;
    };
    // The young of one pair of parents at one locus make one factor, in the order of the first.
    std::map<std::tuple<int, int, int>, std::vector<int>> families;
    std::vector<std::tuple<int, int, int>> order;
    for (const CLocusVariables::Factor& factor : m_variables.GetFactors()) {
        if (factor.box) {
            Factor built;
            built.at = factor.at;
            built.box = factor.variables[1];
            // The pair's edge goes first and the box's second: UpdateBox reads them as edges[0]
            // and edges[1].
            const int pairEdge = addEdge(built, factor.variables[0]);
            addEdge(built, factor.variables[1]);
            m_boxEdge[factor.variables[0]] = pairEdge;
            // The table runs box by box: with 3 pairs, box 2 and pair 1 are at 2 * 3 + 1 = 7.
            const std::vector<int>& pairs = m_variables.GetValues(factor.variables[0]);
            for (std::size_t box = 0; box < m_variables.GetValues(factor.variables[1]).size();
                 ++box) {
                for (const int pair : pairs) {
                    built.holds.push_back(
                        m_variables.BoxHolds(factor.young, static_cast<int>(box), factor.at, pair)
                            ? 1
                            : 0);
                }
            }
            m_boxOf[factor.young] = factor.variables[1];
            m_factors.push_back(std::move(built));
            continue;
        }
        const std::tuple<int, int, int> key{factor.at, factor.sire, factor.dam};
        auto [at, added] = families.try_emplace(key);
        // The map sorts by key, so the order of first meeting is kept apart; it decides the order
        // of the families handed to Merge.
        if (added) {
            order.push_back(key);
        }
        at->second.push_back(factor.variables[0]);
    }
    // Per locus its families, merged where they share two variables.
    std::vector<std::vector<CFamilyCluster::Family>> byLocus(
        static_cast<std::size_t>(m_variables.GetLocusCount()));
    // Each key stands in order once, so its young can be moved out of the map. The key holds
    // animals, which are turned into variables here, while the young were stored as variables
    // already.
    for (const std::tuple<int, int, int>& key : order) {
        const auto [at, sire, dam] = key;
        byLocus[static_cast<std::size_t>(at)].push_back(
            {m_variables.GetVariable(sire, at), dam >= 0 ? m_variables.GetVariable(dam, at) : -1,
             std::move(families[key])});
    }
    for (int at = 0; at < m_variables.GetLocusCount(); ++at) {
        for (std::vector<CFamilyCluster::Family>& merged :
             CFamilyCluster::Merge(m_variables, std::move(byLocus[static_cast<std::size_t>(at)]))) {
            Factor built;
            built.at = at;
            built.cluster = static_cast<int>(m_clusters.size());
            // The cluster has reference members for the groups and the variables; m_variables is
            // declared before m_clusters and so is destroyed after them.
            m_clusters.emplace_back(groups, m_variables, at, std::move(merged));
            // Edge i belongs to the cluster's variable i, so UpdateCluster can pass in[i] and
            // out[i] without a lookup.
            for (const int variable : m_clusters.back().GetVariables()) {
                addEdge(built, variable);
            }
            m_factors.push_back(std::move(built));
        }
    }
    // All messages lie in one array, edge after edge: sizes 3, 2 and 4 give offsets 0, 3 and 5 and
    // a length of 9.
    std::size_t offset = 0;
    for (Edge& edge : m_edges) {
        edge.offset = offset;
        offset += m_variables.GetValues(edge.variable).size();
    }
    m_messages.values.assign(offset, 0);
    for (const Edge& edge : m_edges) {
        const std::size_t size = m_variables.GetValues(edge.variable).size();
        std::fill_n(m_messages.values.begin() + static_cast<std::ptrdiff_t>(edge.offset), size,
                    1.0 / static_cast<double>(size));
    }
    // One empty vector per variable, which Incoming reads as no evidence.
    m_messages.evidence.resize(variableCount);
}

// A factor asks for the product without its own last message, or it would take its own opinion
// back as new support. Messages (0.5, 0.5) and (0.2, 0.8) give (0.1, 0.4), scaled to (0.2, 0.8).
void CFamilyPropagation::Incoming(const Messages& messages, int variable, int except,
                                  std::vector<double>& into) const {
    const std::vector<double>& evidence = messages.evidence[variable];
    if (evidence.empty()) {
        into.assign(m_variables.GetValues(variable).size(), 1.0);
    } else {
        into = evidence;
    }
    for (const int edge : m_edgesOf[variable]) {
        if (edge == except) {
            continue;
        }
        const double* message = messages.values.data() + m_edges[edge].offset;
        for (std::size_t value = 0; value < into.size(); ++value) {
            into[value] *= message[value];
        }
    }
    // The result may be ignored here: a product of only zeros stays zero, and the factor that uses
    // it then fails in its update.
    Normalise(into);
}

// Scales the message in place and writes it over the stored one; false, with nothing stored, when
// all its weights are 0.
bool CFamilyPropagation::Store(Messages& messages, int edge, std::vector<double>& message,
                               std::vector<int>& changed) const {
    if (!Normalise(message)) {
        return false;
    }
    double* stored = messages.values.data() + m_edges[edge].offset;
    double moved = 0;
    for (std::size_t value = 0; value < message.size(); ++value) {
        moved = std::max(moved, std::abs(stored[value] - message[value]));
        stored[value] = message[value];
    }
    // The new values are kept even when the move is too small; only the waking of the neighbours
    // is left out. From (0.5, 0.5) to (0.4, 0.6) the move is 0.1, the largest single change.
    if (moved > messages.tolerance) {
        changed.push_back(m_edges[edge].variable);
    }
    return true;
}

bool CFamilyPropagation::Update(Messages& messages, int factor, std::vector<int>& changed) const {
    const Factor& own = m_factors[factor];
    return own.box >= 0 ? UpdateBox(messages, own, changed) : UpdateCluster(messages, own, changed);
}

// Both inputs are read before either message is stored. If box 0 holds both of two pairs and box 1
// only the second, boxes at (0.5, 0.5) send the pairs (0.5, 1), and pairs at (0.3, 0.7) send the
// boxes (1, 0.7), each then scaled to sum 1.
bool CFamilyPropagation::UpdateBox(Messages& messages, const Factor& factor,
                                   std::vector<int>& changed) const {
    const int pairEdge = factor.edges[0];
    const int boxEdge = factor.edges[1];
    const int pairVariable = m_edges[pairEdge].variable;
    const std::vector<int>& pairs = m_variables.GetValues(pairVariable);
    const std::size_t boxes = m_variables.GetValues(factor.box).size();
    std::vector<double> pairIn;
    std::vector<double> boxIn;
    Incoming(messages, pairVariable, pairEdge, pairIn);
    Incoming(messages, factor.box, boxEdge, boxIn);
    std::vector<double> toPair(pairs.size(), 0);
    std::vector<double> toBox(boxes, 0);
    for (std::size_t box = 0; box < boxes; ++box) {
        for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
            if (factor.holds[box * pairs.size() + pair] != 0) {
                toPair[pair] += boxIn[box];
                toBox[box] += pairIn[pair];
            }
        }
    }
    return Store(messages, pairEdge, toPair, changed) && Store(messages, boxEdge, toBox, changed);
}

// Gathers all inputs first, lets the cluster sum over its families once, then stores one message
// per edge. A failure part way leaves the earlier edges already stored; Run gives up at that
// point.
bool CFamilyPropagation::UpdateCluster(Messages& messages, const Factor& factor,
                                       std::vector<int>& changed) const {
    std::vector<std::vector<double>> in(factor.edges.size());
    for (std::size_t i = 0; i < factor.edges.size(); ++i) {
        Incoming(messages, m_edges[factor.edges[i]].variable, factor.edges[i], in[i]);
    }
    std::vector<std::vector<double>> out;
    if (!m_clusters[factor.cluster].Update(in, out)) {
        return false;
    }
    for (std::size_t i = 0; i < factor.edges.size(); ++i) {
        if (!Store(messages, factor.edges[i], out[i], changed)) {
            return false;
        }
    }
    return true;
}

// The return value is false only when stopped. A contradiction returns true with possible set to
// false, so callers have to look at both.
bool CFamilyPropagation::Run(Messages& messages, std::vector<int> queue,
                             const std::atomic<bool>* stop,
                             const std::function<void(double)>& progress, bool& possible) const {
    std::deque<int> waiting(queue.begin(), queue.end());
    std::vector<char> queued(m_factors.size(), 0);
    for (const int factor : queue) {
        queued[factor] = 1;
    }
    // The limit bounds the time where loops keep messages moving; expected only scales the
    // progress. With 10 factors at most 600 updates are made, and the report at update 64 is 64 /
    // 80 = 0.8, while later ones are capped at 0.99.
    const double limit = static_cast<double>(kMaxSweeps) * static_cast<double>(m_factors.size());
    const double expected = 8.0 * static_cast<double>(m_factors.size());
    std::vector<int> changed;
    possible = true;
    for (double updates = 0; !waiting.empty() && updates < limit; ++updates) {
        if (static_cast<long long>(updates) % kCheckEvery == 0) {
            if (Stopped(stop)) {
                return false;
            }
            if (progress) {
                progress(std::min(0.99, updates / expected));
            }
        }
        const int factor = waiting.front();
        waiting.pop_front();
        // Cleared before the update, so that a later change in a neighbour can queue the factor
        // again.
        queued[factor] = 0;
        changed.clear();
        if (!Update(messages, factor, changed)) {
            possible = false;
            return true;
        }
        for (const int variable : changed) {
            for (const int edge : m_edgesOf[variable]) {
                const int next = m_edges[edge].factor;
                // The factor itself is not woken: its own messages are left out of what it reads.
                // The queued mark keeps a factor from waiting twice.
                if (next != factor && queued[next] == 0) {
                    queued[next] = 1;
                    waiting.push_back(next);
                }
            }
        }
    }
    // Reaching the limit ends here as well, and the messages as they stand are then the answer.
    return true;
}

bool CFamilyPropagation::Propagate(const std::atomic<bool>* stop,
                                   const std::function<void(double)>& progress) {
    // An animal without any state settles the matter before a message is sent.
    for (std::size_t animal = 0; animal < m_boxOf.size(); ++animal) {
        if (GetStates(static_cast<int>(animal)).empty()) {
            m_possible = false;
            return true;
        }
    }
    std::vector<int> all(m_factors.size());
    for (std::size_t factor = 0; factor < all.size(); ++factor) {
        all[factor] = static_cast<int>(factor);
    }
    bool possible = true;
    // When stopped, m_possible keeps its earlier value and the messages stay half updated.
    if (!Run(m_messages, std::move(all), stop, progress, possible)) {
        return false;
    }
    m_possible = possible;
    return true;
}

// A state's weight: the product of its pairs' beliefs; an animal of several boxes takes each
// locus's messages but from its box, and only the states that lie in one of its boxes. Where
// the animal's states are not all the combinations of its pairs (its families ruled some
// out), the weights are then fitted to its pairs' beliefs locus by locus, so that each locus
// keeps the probabilities the propagation gives it.
std::vector<double> CFamilyPropagation::StateWeights(const Messages& messages, int animal) const {
    const std::vector<int>& states = GetStates(animal);
    const int loci = m_variables.GetLocusCount();
    std::vector<std::vector<double>> beliefs(static_cast<std::size_t>(loci));
    std::vector<std::vector<double>> targets(static_cast<std::size_t>(loci));
    const bool boxed = m_variables.HasBoxVariable(animal);
    // Per state and locus, the index of its pair among the variable's values, -1 for none.
    std::vector<std::vector<int>> index(states.size(),
                                        std::vector<int>(static_cast<std::size_t>(loci)));
    for (int at = 0; at < loci; ++at) {
        const int variable = m_variables.GetVariable(animal, at);
        // The box's message is left out for an animal with boxes because the states are tested
        // against the boxes themselves below; using both would count the boxes twice. The targets
        // take every message.
        Incoming(messages, variable, boxed ? m_boxEdge[variable] : -1, beliefs[at]);
        Incoming(messages, variable, -1, targets[at]);
        const std::vector<int>& values = m_variables.GetValues(variable);
        for (std::size_t i = 0; i < states.size(); ++i) {
            const int pair = m_groups.GetPairOf(states[i], m_variables.GetLocus(at));
            // The search needs the values in ascending order. Among 2, 5 and 9, pair 5 gets index
            // 1, while pair 6 lands on 9 and gets -1, which makes the state's weight 0.
            const auto found = std::lower_bound(values.begin(), values.end(), pair);
            index[i][at] = found == values.end() || *found != pair
                               ? -1
                               : static_cast<int>(found - values.begin());
        }
    }
    const int boxes = boxed ? static_cast<int>(m_variables.GetValues(m_boxOf[animal]).size()) : 0;
    std::vector<double> weights(states.size(), 0);
    for (std::size_t i = 0; i < states.size(); ++i) {
        double weight = 1;
        for (int at = 0; at < loci && weight > 0; ++at) {
            weight = index[i][at] < 0 ? 0 : weight * beliefs[at][index[i][at]];
        }
        if (boxed && weight > 0) {
            // One and the same box has to hold the state's pairs at all loci; a box that fits at
            // one locus and another that fits at the next do not count.
            bool inside = false;
            for (int box = 0; box < boxes && !inside; ++box) {
                inside = true;
                for (int at = 0; at < loci && inside; ++at) {
                    inside = m_variables.BoxHolds(
                        animal, box, at, m_groups.GetPairOf(states[i], m_variables.GetLocus(at)));
                }
            }
            weight = inside ? weight : 0;
        }
        weights[i] = weight;
    }
    Normalise(weights);
    if (loci > 1) {
        // Each locus in turn scales the states so that their sums per pair meet the targets:
        // weights 0.1 and 0.3 sharing a pair with target 0.6 become 0.15 and 0.45. Fitting one
        // locus can upset another, hence the rounds.
        for (int round = 0; round < kFitRounds; ++round) {
            double moved = 0;
            for (int at = 0; at < loci; ++at) {
                std::vector<double> marginal(targets[at].size(), 0);
                for (std::size_t i = 0; i < states.size(); ++i) {
                    if (index[i][at] >= 0) {
                        marginal[index[i][at]] += weights[i];
                    }
                }
                for (std::size_t value = 0; value < marginal.size(); ++value) {
                    // Measured before the locus is rescaled, so a small value means that the fit
                    // of the other loci left this one nearly in place.
                    moved = std::max(moved, std::abs(marginal[value] - targets[at][value]));
                }
                for (std::size_t i = 0; i < states.size(); ++i) {
                    const double held = index[i][at] >= 0 ? marginal[index[i][at]] : 0;
                    // A state without an index has held 0, so the test guards both the division
                    // and the lookup with -1.
                    weights[i] = held > 0 ? weights[i] * targets[at][index[i][at]] / held : 0;
                }
                Normalise(weights);
            }
            if (moved < kTolerance) {
                break;
            }
        }
    }
    return weights;
}

std::vector<double> CFamilyPropagation::GetMarginal(int animal) const {
    return StateWeights(m_messages, animal);
}

std::vector<std::vector<std::vector<double>>>
CFamilyPropagation::GetConditioned(int animal, const std::vector<int>& others,
                                   std::vector<double>& own, const std::atomic<bool>* stop) const {
    // Filled before any run, so own is complete even when a stop makes the result empty.
    own = GetMarginal(animal);
    const std::vector<int>& states = GetStates(animal);
    const int loci = m_variables.GetLocusCount();
    std::vector<std::vector<std::vector<double>>> conditioned(states.size());
    // The most probable states, up to all but kNeglected of the animal's probability, are held
    // in turn; the rest, each a sliver, take the others' own probabilities.
    std::vector<std::size_t> order(states.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equally probable states in their own order, so the choice of held states
    // is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&own](std::size_t l, std::size_t r) { return own[l] > own[r]; });
    std::vector<char> held(states.size(), 0);
    double covered = 0;
    for (const std::size_t i : order) {
        // With 0.6, 0.39995 and 0.00005 the first two cover 0.99995, above 0.9999, and the third
        // is not held. At a probability of 0 the rest are 0 too, by the sorting.
        if (covered >= 1 - kNeglected || own[i] == 0) {
            break;
        }
        held[i] = 1;
        covered += own[i];
    }
    std::vector<std::vector<double>> unheld;
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::vector<std::vector<double>>& given = conditioned[i];
        if (held[i] == 0) {
            // Worked out once, at the first state that needs it, and copied for the others.
            if (unheld.empty()) {
                for (const int other : others) {
                    unheld.push_back(GetMarginal(other));
                }
            }
            given = unheld;
            continue;
        }
        // The copy starts from the settled messages, so only the effects of the held state have to
        // travel.
        Messages messages = m_messages;
        messages.tolerance = kConditionedTolerance;
        std::vector<int> queue;
        // Puts all evidence on one value, as (0, 1, 0) for 5 among 2, 5 and 9, and queues the
        // factors that touch the variable. The value has to be among the variable's own; for pairs
        // this follows from the state's weight being above 0.
        const auto hold = [&](int variable, int value) {
            const std::vector<int>& values = m_variables.GetValues(variable);
            std::vector<double>& evidence = messages.evidence[variable];
            evidence.assign(values.size(), 0.0);
            evidence[static_cast<std::size_t>(
                std::lower_bound(values.begin(), values.end(), value) - values.begin())] = 1.0;
            for (const int edge : m_edgesOf[variable]) {
                queue.push_back(m_edges[edge].factor);
            }
        };
        for (int at = 0; at < loci; ++at) {
            hold(m_variables.GetVariable(animal, at),
                 m_groups.GetPairOf(states[i], m_variables.GetLocus(at)));
        }
        // The box is held as well, at the first one that holds the whole state. One exists,
        // because StateWeights gives 0 to a state outside all boxes.
        if (m_variables.HasBoxVariable(animal)) {
            const int boxVariable = m_boxOf[animal];
            const int boxes = static_cast<int>(m_variables.GetValues(boxVariable).size());
            for (int box = 0; box < boxes; ++box) {
                bool inside = true;
                for (int at = 0; at < loci && inside; ++at) {
                    inside = m_variables.BoxHolds(
                        animal, box, at, m_groups.GetPairOf(states[i], m_variables.GetLocus(at)));
                }
                if (inside) {
                    hold(boxVariable, box);
                    break;
                }
            }
        }
        // A factor touching several held variables was queued for each; Run marks only what it
        // adds later, so repeats have to go here.
        std::sort(queue.begin(), queue.end());
        queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
        bool possible = true;
        if (!Run(messages, std::move(queue), stop, nullptr, possible)) {
            return {};
        }
        for (const int other : others) {
            // If holding the state leads to a contradiction, the others get zeros rather than
            // weights from half updated messages.
            given.push_back(possible ? StateWeights(messages, other)
                                     : std::vector<double>(GetStates(other).size(), 0.0));
        }
    }
    return conditioned;
}
