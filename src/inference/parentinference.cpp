#include "inference/parentinference.h"

#include <cstdint>
#include <map>

namespace {
// Every ordered pair of genotypes whose cross is the class tuple, from this locus on.
template <class Visit>
void ForEachPair(const COffspringColours& offspring, int cross, int locus, int genotype1,
                 int genotype2, const Visit& visit) {
    if (locus == kColourLocusCount) {
        visit(genotype1, genotype2);
        return;
    }
    const int stride = offspring.GetSpace().GetStride(locus);
    for (const COffspringColours::ParentPairs& parents :
         offspring.GetParentPairs(locus, offspring.GetClass(cross, locus))) {
        ForEachPair(offspring, cross, locus + 1, genotype1 + parents.pair1 * stride,
                    genotype2 + parents.pair2 * stride, visit);
    }
}

std::vector<char> Members(std::span<const int> genotypes, int count) {
    std::vector<char> member(static_cast<std::size_t>(count), 0);
    for (const int genotype : genotypes) {
        member[genotype] = 1;
    }
    return member;
}

// The genotypes of one parent that pairs of a group touched, with how many pairs each.
struct Tally {
    explicit Tally(int genotypes) : counts(static_cast<std::size_t>(genotypes), 0) {}

    void Add(int genotype) {
        if (counts[genotype]++ == 0) {
            touched.push_back(genotype);
        }
    }
    // Adds weight times each genotype's count to its sum, and starts afresh.
    void Flush(const mpz_class& weight, std::vector<mpz_class>& sums) {
        for (const int genotype : touched) {
            mpz_addmul_ui(sums[genotype].get_mpz_t(), weight.get_mpz_t(), counts[genotype]);
            counts[genotype] = 0;
        }
        touched.clear();
    }

    std::vector<std::uint32_t> counts;
    std::vector<int> touched;
};

// The weight of each colour seen to the power of its count, built once per weight and only
// while the inference runs: with many young there are hundreds of 100,000-bit powers.
class CPowers {
public:
    explicit CPowers(std::span<const YoungColour> young) : m_young(young), m_powers(young.size()) {}

    const mpz_class& Get(std::size_t young, int weight) {
        std::vector<mpz_class>& powers = m_powers[young];
        if (powers.empty()) {
            powers.resize(kWeightDenominator + 1);
        }
        mpz_class& power = powers[static_cast<std::size_t>(weight)];
        if (power == 0) {
            mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(weight),
                          static_cast<unsigned long>(m_young[young].count));
        }
        return power;
    }

private:
    std::span<const YoungColour> m_young;
    std::vector<std::vector<mpz_class>> m_powers; // per young colour and weight, when built
};
} // namespace

CParentInference::CParentInference(const COffspringColours& offspring, std::span<const int> parent1,
                                   std::span<const int> parent2,
                                   std::span<const YoungColour> young) {
    const int genotypes = offspring.GetSpace().GetGenotypeCount();
    const int colours = offspring.GetColourCount();
    for (std::vector<mpz_class>& sums : m_weights.genotypes) {
        sums.assign(static_cast<std::size_t>(genotypes), 0);
    }
    m_weights.next.assign(static_cast<std::size_t>(colours), 0);
    const std::vector<char> member1 = Members(parent1, genotypes);
    const std::vector<char> member2 = Members(parent2, genotypes);

    // A class tuple that cannot give one of the colours seen weighs nothing; the others are
    // grouped by the weights of the colours seen, which fix the product.
    std::vector<int> seenAt(static_cast<std::size_t>(colours), -1);
    COffspringColours::ColourSet seenColours = 0;
    for (std::size_t i = 0; i < young.size(); ++i) {
        seenAt[young[i].colour] = static_cast<int>(i);
        seenColours |= COffspringColours::ColourSet{1} << young[i].colour;
    }
    std::map<std::vector<std::uint16_t>, std::vector<int>> groups;
    std::vector<std::uint16_t> key(young.size());
    std::vector<COffspringColours::ColourWeight> weights;
    for (int cross = 0; cross < offspring.GetCrossCount(); ++cross) {
        if ((offspring.GetColours(cross) & seenColours) != seenColours) {
            continue;
        }
        weights.clear();
        offspring.AddWeights(cross, weights);
        for (const COffspringColours::ColourWeight& entry : weights) {
            if (const int at = seenAt[entry.colour]; at >= 0) {
                key[static_cast<std::size_t>(at)] = entry.weight;
            }
        }
        groups[key].push_back(cross);
    }

    CPowers powers(young);
    Tally tally1(genotypes);
    Tally tally2(genotypes);
    std::vector<std::uint64_t> colourSums(static_cast<std::size_t>(colours));
    // Heaviest first, as far as the order of the seen weights tells, so that each sum takes its
    // full length at once rather than growing by a copy with every group.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const auto& [seenWeights, crosses] = *group;
        std::uint64_t pairs = 0;
        std::fill(colourSums.begin(), colourSums.end(), 0);
        for (const int cross : crosses) {
            std::uint64_t crossPairs = 0;
            ForEachPair(offspring, cross, 0, 0, 0, [&](int genotype1, int genotype2) {
                if (member1[genotype1] != 0 && member2[genotype2] != 0) {
                    tally1.Add(genotype1);
                    tally2.Add(genotype2);
                    ++crossPairs;
                }
            });
            if (crossPairs == 0) {
                continue;
            }
            weights.clear();
            offspring.AddWeights(cross, weights);
            for (const COffspringColours::ColourWeight& entry : weights) {
                colourSums[entry.colour] += crossPairs * entry.weight;
            }
            pairs += crossPairs;
        }
        if (pairs == 0) {
            continue;
        }
        mpz_class weight = 1;
        for (std::size_t i = 0; i < young.size(); ++i) {
            weight *= powers.Get(i, seenWeights[i]);
        }
        mpz_addmul_ui(m_weights.total.get_mpz_t(), weight.get_mpz_t(), pairs);
        tally1.Flush(weight, m_weights.genotypes[0]);
        tally2.Flush(weight, m_weights.genotypes[1]);
        for (std::size_t colour = 0; colour < colourSums.size(); ++colour) {
            if (colourSums[colour] != 0) {
                mpz_addmul_ui(m_weights.next[colour].get_mpz_t(), weight.get_mpz_t(),
                              colourSums[colour]);
            }
        }
    }
}
