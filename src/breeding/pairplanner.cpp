/*
 * Turns what is inferred about two animals into the chances of their young's colours, and ranks
 * many pairs by such a chance. For one sire, Sweeps gathers his joint states with the dams group
 * by group, YoungOf turns each joint into weights of the young's states, and the weights
 * multiplied over the groups give each genotype's share, summed by colour. Whole numbers carry the
 * work while all groups are exact; one approximate group moves the whole answer to doubles, the
 * exact groups' weights included. GetNextColours and Rank both take an empty answer from Sweeps as
 * a stop.
 */
#include "breeding/pairplanner.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

// The inference is held by reference, so it must outlive the planner. Colours are matched once per
// genotype here, in genotype order, because m_colourOf is indexed by genotype later on.
CPairPlanner::CPairPlanner(const CColonyInference& inference, const CColourTable& colours)
    : m_inference(inference), m_kinship(inference.GetPedigree()) {
    const CGenotypeSpace& space = inference.GetGroups().GetSpace();
    for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
        m_colourOf.push_back(colours.MatchColour(space.GetGenotype(genotype)));
    }
}

// Gives one entry per group, in group order, since the callers index the result by group. A group
// cut short clears the whole list, so a partly filled one is never returned. The dams matter to
// approximate groups alone; an exact sweep is asked for its dam afterwards.
std::vector<CPairPlanner::GroupSweep> CPairPlanner::Sweeps(int sire, const std::vector<int>& dams,
                                                           const std::atomic<bool>* stop) const {
    std::vector<GroupSweep> sweeps;
    for (int group = 0; group < m_inference.GetGroups().GetGroupCount(); ++group) {
        GroupSweep& sweep = sweeps.emplace_back();
        if (m_inference.IsApproximate(group)) {
            // Fills both sweep.sire and sweep.given; exact stays empty, which is how
            // ApproximateYoung later tells this kind of group from an exact one.
            sweep.given =
                m_inference.GetPropagation(group).GetConditioned(sire, dams, sweep.sire, stop);
            if (sweep.given.empty()) {
                sweeps.clear();
                break;
            }
            continue;
        }
        sweep.exact.emplace_back(m_inference.GetCalibration(group), sire, stop);
        if (sweep.exact.back().IsStopped()) {
            sweeps.clear();
            break;
        }
    }
    return sweeps;
}

namespace {
// These overloads let YoungOf run unchanged on big numbers and on doubles; this one adds the
// product in place, without a temporary big number.
void AddTimes(mpz_class& sum, const mpz_class& weight, unsigned count) {
    mpz_addmul_ui(sum.get_mpz_t(), weight.get_mpz_t(), count);
}

void AddTimes(double& sum, double weight, unsigned count) {
    sum += weight * count;
}

// Tests only for not being zero, so it relies on whole-number weights never being negative.
bool Positive(const mpz_class& weight) {
    return weight != 0;
}

bool Positive(double weight) {
    return weight > 0;
}

// The weights of a young's states in a group from the joint of its parents' states: where the
// young's pairs replace the parents' locus by locus, parents' pairs that give the same young
// merge at each step.
template <typename Weight>
std::vector<Weight> YoungOf(const CLocusGroups& groups, int group,
                            const std::vector<int>& sireStates, const std::vector<int>& damStates,
                            const std::vector<std::vector<Weight>>& joint) {
    const CGenotypeSpace& space = groups.GetSpace();
    const long long states = groups.GetStateCount(group);
    // The key packs three states into one number, (young × states + sire) × states + dam, with the
    // young's still 0 at the start. The cube of states must therefore fit in a long long.
    std::unordered_map<long long, Weight> weights;
    for (std::size_t i = 0; i < sireStates.size(); ++i) {
        for (std::size_t j = 0; j < damStates.size(); ++j) {
            // Impossible combinations are dropped here, so that the steps below never expand them.
            if (Positive(joint[i][j])) {
                weights[sireStates[i] * states + damStates[j]] = joint[i][j];
            }
        }
    }
    // Each step takes the locus out of both parents' states and puts the young's pair in. With 9
    // states and strides 1 and 3, sire 5 and dam 4 start as key 5 × 9 + 4 = 49. At stride 1 their
    // pairs are 2 and 1, which leaves 3 and 3; a young's pair 1 gives (1 × 9 + 3) × 9 + 3 = 111.
    for (const int locus : groups.GetLoci(group)) {
        const int stride = groups.GetStride(locus);
        std::unordered_map<long long, Weight> next;
        for (const auto& [key, weight] : weights) {
            const int y = static_cast<int>(key / (states * states));
            const int s = static_cast<int>(key / states % states);
            const int d = static_cast<int>(key % states);
            const int sirePair = groups.GetPairOf(s, locus);
            const int damPair = groups.GetPairOf(d, locus);
            for (int pair = 0; pair < space.GetPairCount(locus); ++pair) {
                if (const unsigned count = groups.GetCount(locus, sirePair, damPair, pair)) {
                    const long long merged = (static_cast<long long>(y + pair * stride) * states +
                                              (s - sirePair * stride)) *
                                                 states +
                                             (d - damPair * stride);
                    // A new key starts at zero, and parents that now differ in nothing but the
                    // removed locus add up under one key. The counts are not divided out, so the
                    // weights are relative and the callers must divide by their sum.
                    AddTimes(next[merged], weight, count);
                }
            }
        }
        weights = std::move(next);
    }
    std::vector<Weight> result(static_cast<std::size_t>(states), Weight(0));
    for (const auto& [key, weight] : weights) {
        // With all the group's loci taken out, the parents' parts of the key are 0 and the
        // quotient is the young's state. States not reached keep weight 0.
        result[static_cast<std::size_t>(key / (states * states))] += weight;
    }
    return result;
}
} // namespace

// Reads exact[0] of every group, so it may be called only when no group is approximate; both
// callers branch on IsApproximate first.
std::vector<std::vector<mpz_class>> CPairPlanner::YoungStates(const std::vector<GroupSweep>& sweeps,
                                                              int sire, int dam) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    std::vector<std::vector<mpz_class>> young;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const CTreeCalibration& calibration = m_inference.GetCalibration(group);
        young.push_back(YoungOf(groups, group, calibration.GetStates(sire),
                                calibration.GetStates(dam), sweeps[group].exact[0].GetJoint(dam)));
    }
    return young;
}

// Per group the probabilities of the young's states, exact groups' from their weights.
std::vector<std::vector<double>>
CPairPlanner::ApproximateYoung(const std::vector<GroupSweep>& sweeps, int sire, int dam,
                               std::size_t at) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    std::vector<std::vector<double>> young;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const GroupSweep& sweep = sweeps[group];
        std::vector<double>& shares = young.emplace_back();
        if (sweep.exact.empty()) {
            // The rows of the joint follow the sire's states and the columns the dam's, in the
            // order of these same lists; at picks the dam by her place in the list given to
            // Sweeps.
            const std::vector<int>& states = groups.GetStates(group, sire);
            std::vector<std::vector<double>> joint(states.size());
            for (std::size_t i = 0; i < states.size(); ++i) {
                for (const double given : sweep.given[i][at]) {
                    joint[i].push_back(sweep.sire[i] * given);
                }
            }
            shares = YoungOf(groups, group, states, groups.GetStates(group, dam), joint);
        } else {
            const CTreeCalibration& calibration = m_inference.GetCalibration(group);
            const std::vector<mpz_class> weights =
                YoungOf(groups, group, calibration.GetStates(sire), calibration.GetStates(dam),
                        sweep.exact[0].GetJoint(dam));
            // The division is made on big numbers before going to double, as the weights
            // themselves may be beyond a double's range.
            mpz_class total = 0;
            for (const mpz_class& weight : weights) {
                total += weight;
            }
            for (const mpz_class& weight : weights) {
                shares.push_back(total == 0 ? 0.0 : mpq_class(weight, total).get_d());
            }
        }
        // YoungOf leaves the counts in as factors, so shares of 1, 2 and 1 become 0.25, 0.5 and
        // 0.25 here. If all are zero they stay zero instead of turning into NaN.
        double total = 0;
        for (const double share : shares) {
            total += share;
        }
        for (double& share : shares) {
            share = total > 0 ? share / total : 0.0;
        }
    }
    return young;
}

double CPairPlanner::GenotypeShare(const std::vector<std::vector<double>>& young,
                                   int genotype) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    double share = 1;
    // Groups are multiplied as independent of each other; the first zero settles the product and
    // ends the loop.
    for (int group = 0; group < groups.GetGroupCount() && share > 0; ++group) {
        share *= young[group][groups.GetStateOf(group, genotype)];
    }
    return share;
}

// The weight has no meaning alone: it must be divided by the sum over all genotypes, or by the
// product of the groups' sums as Rank does.
mpz_class CPairPlanner::GenotypeWeight(const std::vector<std::vector<mpz_class>>& young,
                                       int genotype) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    mpz_class weight = 1;
    for (int group = 0; group < groups.GetGroupCount() && weight != 0; ++group) {
        weight *= young[group][groups.GetStateOf(group, genotype)];
    }
    return weight;
}

std::vector<ItemProbability> CPairPlanner::GetNextColours(int sire, int dam,
                                                          const std::atomic<bool>* stop) {
    const std::vector<GroupSweep> sweeps = Sweeps(sire, {dam}, stop);
    if (sweeps.empty()) {
        return {};
    }
    if (IsApproximate()) {
        // Sweeps was given this dam alone, so her place is 0.
        const std::vector<std::vector<double>> young = ApproximateYoung(sweeps, sire, dam, 0);
        std::vector<double> shares;
        for (std::size_t genotype = 0; genotype < m_colourOf.size(); ++genotype) {
            const auto colour = static_cast<std::size_t>(m_colourOf[genotype]);
            // The list grows to the highest colour index met; the colours passed over get 0 and
            // are left out of the answer below.
            if (shares.size() <= colour) {
                shares.resize(colour + 1, 0);
            }
            shares[colour] += GenotypeShare(young, static_cast<int>(genotype));
        }
        std::vector<ItemProbability> next;
        for (std::size_t colour = 0; colour < shares.size(); ++colour) {
            if (shares[colour] > 0) {
                // The fraction holds the double's exact binary value, 0.5 as 1/2 but 0.1 as a long
                // fraction over a power of two; the flag marks it as approximate.
                next.push_back({static_cast<int>(colour), mpq_class(shares[colour]), true});
            }
        }
        // Entries were added by rising colour index, and a stable sort keeps that order among
        // equal chances.
        std::stable_sort(next.begin(), next.end(),
                         [](const ItemProbability& l, const ItemProbability& r) {
                             return l.probability > r.probability;
                         });
        return next;
    }
    const std::vector<std::vector<mpz_class>> young = YoungStates(sweeps, sire, dam);
    std::vector<mpz_class> colours;
    mpz_class total = 0;
    for (std::size_t genotype = 0; genotype < m_colourOf.size(); ++genotype) {
        const mpz_class weight = GenotypeWeight(young, static_cast<int>(genotype));
        const auto colour = static_cast<std::size_t>(m_colourOf[genotype]);
        if (colours.size() <= colour) {
            colours.resize(colour + 1, 0);
        }
        colours[colour] += weight;
        total += weight;
    }
    std::vector<ItemProbability> next;
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
        if (colours[colour] != 0) {
            // A colour with weight makes total nonzero too. GMP expects fractions in lowest terms
            // when it compares them, so 2/8 has to become 1/4 before the sort.
            next.push_back({static_cast<int>(colour), mpq_class(colours[colour], total)});
            next.back().probability.canonicalize();
        }
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const ItemProbability& l, const ItemProbability& r) {
                         return l.probability > r.probability;
                     });
    return next;
}

// Sires 1 and 2 with dams 2 and 3 give 2 + (2 - 1) = 3 pairs. An animal listed twice is counted
// twice, and pairs that a limit of inbreeding would leave out are included.
long long CPairPlanner::CountPairs(std::span<const int> sires, std::span<const int> dams) {
    long long pairs = 0;
    for (const int sire : sires) {
        pairs += static_cast<long long>(dams.size()) - std::ranges::count(dams, sire);
    }
    return pairs;
}

std::vector<PlannedPair> CPairPlanner::Rank(std::span<const int> sires, std::span<const int> dams,
                                            int colour, int litter, const std::atomic<bool>* stop) {
    // The span points at the parameter colour, which lives until the inner call has returned.
    return Rank({sires, dams, std::span(&colour, 1), litter, std::nullopt}, stop).pairs;
}

PlanRanking CPairPlanner::Rank(const PlanRequest& request, const std::atomic<bool>* stop) {
    std::vector<int> ofColour;
    for (std::size_t genotype = 0; genotype < m_colourOf.size(); ++genotype) {
        // Going through the genotypes rather than the colours takes each genotype once, even if
        // its colour is requested twice.
        if (std::ranges::find(request.colours, m_colourOf[genotype]) != request.colours.end()) {
            ofColour.push_back(static_cast<int>(genotype));
        }
    }
    PlanRanking ranking;
    std::vector<PlannedPair>& ranked = ranking.pairs;
    // Drops the pairs found so far and the count left out, so a stopped ranking cannot pass for a
    // short finished one.
    const auto stopped = [&ranking] {
        ranking = {};
        ranking.stopped = true;
        return ranking;
    };
    // Must not be negative: it is cast to unsigned long as an exponent below. A litter of 0 gives
    // a chance of 0.
    const int litter = request.litter;
    std::vector<int> dams;              // a sire's, within the limit
    std::vector<mpq_class> inbreedings; // of their young
    // Inbreeding is weighed before the sweep, so a sire whose dams are all left out costs no
    // sweep. The two lists are filled together and share the index at.
    for (const int sire : request.sires) {
        dams.clear();
        inbreedings.clear();
        for (const int dam : request.dams) {
            if (dam == sire) {
                continue;
            }
            mpq_class inbreeding = GetInbreeding(sire, dam);
            // A pair exactly at the limit stays in: 1/4 passes a limit of 1/4.
            if (request.maxInbreeding && inbreeding > *request.maxInbreeding) {
                ++ranking.leftOut;
            } else {
                dams.push_back(dam);
                inbreedings.push_back(std::move(inbreeding));
            }
        }
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return stopped();
        }
        if (dams.empty()) {
            continue;
        }
        // One sweep serves all dams of this sire. The list passed must be the one walked below, as
        // at finds the dam in it.
        const std::vector<GroupSweep> sweeps =
            Sweeps(sire, IsApproximate() ? dams : std::vector<int>(), stop);
        if (sweeps.empty()) {
            return stopped();
        }
        for (std::size_t at = 0; at < dams.size(); ++at) {
            const int dam = dams[at];
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return stopped();
            }
            if (IsApproximate()) {
                const std::vector<std::vector<double>> young =
                    ApproximateYoung(sweeps, sire, dam, at);
                double hit = 0;
                for (const int genotype : ofColour) {
                    hit += GenotypeShare(young, genotype);
                }
                PlannedPair& pair = ranked.emplace_back();
                pair.sire = sire;
                pair.dam = dam;
                pair.approximate = true;
                pair.probability = mpq_class(hit);
                pair.litter = mpq_class(1 - std::pow(1 - hit, litter));
                pair.inbreeding = inbreedings[at];
                continue;
            }
            const std::vector<std::vector<mpz_class>> young = YoungStates(sweeps, sire, dam);
            // The product of the groups' sums equals the sum over all combinations of their
            // states, without walking them. Group weights 1, 2, 1 and 1, 1 give 4 × 2 = 8; a
            // genotype with weights 2 and 1 then has 2/8 = 1/4.
            mpz_class total = 1;
            for (const std::vector<mpz_class>& weights : young) {
                mpz_class sum = 0;
                for (const mpz_class& weight : weights) {
                    sum += weight;
                }
                total *= sum;
            }
            mpz_class hit = 0;
            for (const int genotype : ofColour) {
                hit += GenotypeWeight(young, genotype);
            }
            // The diversity of the pair is not set here and stays 0.
            PlannedPair& pair = ranked.emplace_back();
            pair.sire = sire;
            pair.dam = dam;
            pair.probability = mpq_class(hit, total);
            pair.probability.canonicalize();
            // 1 - (1 - p)^K, exact.
            const mpq_class miss = 1 - pair.probability;
            // For a chance of 1/4 and a litter of 5, the miss is 3/4, its power 243/1024 and the
            // result 781/1024. Powers of numbers without a common factor have none either, so no
            // canonicalize is needed.
            mpz_class missNumerator;
            mpz_class missDenominator;
            mpz_pow_ui(missNumerator.get_mpz_t(), miss.get_num_mpz_t(),
                       static_cast<unsigned long>(litter));
            mpz_pow_ui(missDenominator.get_mpz_t(), miss.get_den_mpz_t(),
                       static_cast<unsigned long>(litter));
            pair.litter = 1 - mpq_class(missNumerator, missDenominator);
            pair.inbreeding = inbreedings[at];
        }
    }
    // Comparing for equality relies on the chances being in lowest terms. Equal chances go to the
    // less inbred pair, then to the lower sire and dam index.
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlannedPair& l, const PlannedPair& r) {
        if (l.probability != r.probability) {
            return l.probability > r.probability;
        }
        return std::tie(l.inbreeding, l.sire, l.dam) < std::tie(r.inbreeding, r.sire, r.dam);
    });
    return ranking;
}
