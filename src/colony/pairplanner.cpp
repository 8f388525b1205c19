/*
 * Forecasts the colours of a pair's young and ranks candidate pairs by the chance of one colour.
 * For a sire, Sweeps prepares one sweep per locus group; YoungStates combines them with a dam into
 * weights of the young's states, and GenotypeWeight multiplies those across groups. The weights
 * are exact integers on no fixed scale, so they mean something only when divided by their total.
 */
#include "colony/pairplanner.h"

#include <algorithm>
#include <tuple>

CPairPlanner::CPairPlanner(const CColonyInference& inference, const CColourTable& colours)
    : m_inference(inference), m_kinship(inference.GetPedigree()) {
    const CGenotypeSpace& space = inference.GetGroups().GetSpace();
    for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
        m_colourOf.push_back(colours.MatchColour(space.GetGenotype(genotype)));
    }
}

// An empty result means the work was stopped, as a finished one has a sweep for each group. The
// partial list is dropped because YoungStates indexes it by group.
std::vector<CJointSweep> CPairPlanner::Sweeps(int sire, const std::atomic<bool>* stop) const {
    std::vector<CJointSweep> sweeps;
    for (int group = 0; group < m_inference.GetGroups().GetGroupCount(); ++group) {
        sweeps.emplace_back(m_inference.GetCalibration(group), sire, stop);
        if (sweeps.back().IsStopped()) {
            sweeps.clear();
            break;
        }
    }
    return sweeps;
}

// Adds up, over the states of both parents, their joint weight times the number of allele
// combinations that give the young's state. A joint weight is used, not a product of two separate
// ones, because the parents' states may depend on each other through the pedigree. The sweeps must
// have been made for this same sire.
std::vector<std::vector<mpz_class>>
CPairPlanner::YoungStates(const std::vector<CJointSweep>& sweeps, int sire, int dam) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    std::vector<std::vector<mpz_class>> young;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const CTreeCalibration& calibration = m_inference.GetCalibration(group);
        // Rows and columns follow the positions in the two state lists, not the state numbers.
        const std::vector<std::vector<mpz_class>> joint = sweeps[group].GetJoint(dam);
        const std::vector<int>& sireStates = calibration.GetStates(sire);
        const std::vector<int>& damStates = calibration.GetStates(dam);
        std::vector<mpz_class>& weights =
            young.emplace_back(static_cast<std::size_t>(groups.GetStateCount(group)), mpz_class(0));
        for (std::size_t i = 0; i < sireStates.size(); ++i) {
            for (std::size_t j = 0; j < damStates.size(); ++j) {
                if (joint[i][j] == 0) {
                    continue;
                }
                for (int state = 0; state < groups.GetStateCount(group); ++state) {
                    if (const unsigned count =
                            groups.GetTransmission(group, state, sireStates[i], damStates[j])) {
                        mpz_addmul_ui(weights[state].get_mpz_t(), joint[i][j].get_mpz_t(), count);
                    }
                }
            }
        }
    }
    return young;
}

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
    const std::vector<CJointSweep> sweeps = Sweeps(sire, stop);
    // A stop gives the caller an empty list; the same comes back when no genotype has weight.
    if (sweeps.empty()) {
        return {};
    }
    const std::vector<std::vector<mpz_class>> young = YoungStates(sweeps, sire, dam);
    std::vector<mpz_class> colours;
    mpz_class total = 0;
    for (std::size_t genotype = 0; genotype < m_colourOf.size(); ++genotype) {
        const mpz_class weight = GenotypeWeight(young, static_cast<int>(genotype));
        const auto colour = static_cast<std::size_t>(m_colourOf[genotype]);
        // The table grows to the highest colour number met; numbers that gather no weight stay 0
        // and are left out of the result.
        if (colours.size() <= colour) {
            colours.resize(colour + 1, 0);
        }
        colours[colour] += weight;
        total += weight;
    }
    std::vector<ItemProbability> next;
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
        if (colours[colour] != 0) {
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

std::vector<PlannedPair> CPairPlanner::Rank(std::span<const int> sires, std::span<const int> dams,
                                            int colour, int litter, const std::atomic<bool>* stop) {
    std::vector<int> ofColour;
    for (std::size_t genotype = 0; genotype < m_colourOf.size(); ++genotype) {
        if (m_colourOf[genotype] == colour) {
            ofColour.push_back(static_cast<int>(genotype));
        }
    }
    std::vector<PlannedPair> ranked;
    for (const int sire : sires) {
        // The sweeps depend on the sire alone and serve all its dams. A stop is noticed here, not
        // between dams, and discards the pairs gathered so far.
        const std::vector<CJointSweep> sweeps = Sweeps(sire, stop);
        if (sweeps.empty()) {
            return {};
        }
        for (const int dam : dams) {
            // Only the pairing of an animal with itself is left out: two animals that are in both
            // lists are ranked both ways round.
            if (dam == sire) {
                continue;
            }
            const std::vector<std::vector<mpz_class>> young = YoungStates(sweeps, sire, dam);
            // The product of the groups' sums equals the sum over all genotypes: sums of 4 and 8
            // give 32 without visiting each genotype.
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
            PlannedPair& pair = ranked.emplace_back();
            pair.sire = sire;
            pair.dam = dam;
            pair.probability = mpq_class(hit, total);
            pair.probability.canonicalize();
            // 1 - (1 - p)^K, exact.
            const mpq_class miss = 1 - pair.probability;
            mpz_class missNumerator;
            mpz_class missDenominator;
            mpz_pow_ui(missNumerator.get_mpz_t(), miss.get_num_mpz_t(),
                       static_cast<unsigned long>(litter));
            mpz_pow_ui(missDenominator.get_mpz_t(), miss.get_den_mpz_t(),
                       static_cast<unsigned long>(litter));
            pair.litter = 1 - mpq_class(missNumerator, missDenominator);
            pair.inbreeding = GetInbreeding(sire, dam);
        }
    }
    // Equal chances go by lower inbreeding, then by the numbers of sire and dam, so the ranking
    // does not depend on the order of the input.
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlannedPair& l, const PlannedPair& r) {
        if (l.probability != r.probability) {
            return l.probability > r.probability;
        }
        return std::tie(l.inbreeding, l.sire, l.dam) < std::tie(r.inbreeding, r.sire, r.dam);
    });
    return ranked;
}
