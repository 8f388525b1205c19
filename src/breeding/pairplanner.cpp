#include "breeding/pairplanner.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

CPairPlanner::CPairPlanner(const CColonyInference& inference, const CColourTable& colours)
    : m_inference(inference), m_kinship(inference.GetPedigree()) {
    const CGenotypeSpace& space = inference.GetGroups().GetSpace();
    for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
        m_colourOf.push_back(colours.MatchColour(space.GetGenotype(genotype)));
    }
}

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

std::vector<std::vector<mpz_class>>
CPairPlanner::YoungStates(const std::vector<CJointSweep>& sweeps, int sire, int dam) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    const CGenotypeSpace& space = groups.GetSpace();
    std::vector<std::vector<mpz_class>> young;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const CTreeCalibration& calibration = m_inference.GetCalibration(group);
        const std::vector<std::vector<mpz_class>> joint = sweeps[group].GetJoint(dam);
        const std::vector<int>& sireStates = calibration.GetStates(sire);
        const std::vector<int>& damStates = calibration.GetStates(dam);
        // Weights over (young, sire, dam) states, where the young's pairs replace the parents'
        // locus by locus: parents' pairs that give the same young merge at each step.
        const long long states = groups.GetStateCount(group);
        std::unordered_map<long long, mpz_class> weights;
        for (std::size_t i = 0; i < sireStates.size(); ++i) {
            for (std::size_t j = 0; j < damStates.size(); ++j) {
                if (joint[i][j] != 0) {
                    weights[sireStates[i] * states + damStates[j]] = joint[i][j];
                }
            }
        }
        for (const int locus : groups.GetLoci(group)) {
            const int stride = groups.GetStride(locus);
            std::unordered_map<long long, mpz_class> next;
            for (const auto& [key, weight] : weights) {
                const int y = static_cast<int>(key / (states * states));
                const int s = static_cast<int>(key / states % states);
                const int d = static_cast<int>(key % states);
                const int sirePair = groups.GetPairOf(s, locus);
                const int damPair = groups.GetPairOf(d, locus);
                for (int pair = 0; pair < space.GetPairCount(locus); ++pair) {
                    if (const unsigned count = groups.GetCount(locus, sirePair, damPair, pair)) {
                        const long long merged =
                            (static_cast<long long>(y + pair * stride) * states +
                             (s - sirePair * stride)) *
                                states +
                            (d - damPair * stride);
                        mpz_addmul_ui(next[merged].get_mpz_t(), weight.get_mpz_t(), count);
                    }
                }
            }
            weights = std::move(next);
        }
        std::vector<mpz_class>& result =
            young.emplace_back(static_cast<std::size_t>(states), mpz_class(0));
        for (const auto& [key, weight] : weights) {
            result[static_cast<std::size_t>(key / (states * states))] += weight;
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
    if (sweeps.empty()) {
        return {};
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

long long CPairPlanner::CountPairs(std::span<const int> sires, std::span<const int> dams) {
    long long pairs = 0;
    for (const int sire : sires) {
        pairs += static_cast<long long>(dams.size()) - std::ranges::count(dams, sire);
    }
    return pairs;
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
        const std::vector<CJointSweep> sweeps = Sweeps(sire, stop);
        if (sweeps.empty()) {
            return {};
        }
        for (const int dam : dams) {
            if (dam == sire) {
                continue;
            }
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return {};
            }
            const std::vector<std::vector<mpz_class>> young = YoungStates(sweeps, sire, dam);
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
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlannedPair& l, const PlannedPair& r) {
        if (l.probability != r.probability) {
            return l.probability > r.probability;
        }
        return std::tie(l.inbreeding, l.sire, l.dam) < std::tie(r.inbreeding, r.sire, r.dam);
    });
    return ranked;
}
