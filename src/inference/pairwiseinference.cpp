/*
 * Weighs each pair of candidate genotypes by crossing them and multiplying up the young's colour
 * weights, then adds the result to the sums. The cross leaves its outcome in the colour table, so
 * the table's earlier results are lost and each pair must be read before the next is crossed.
 */
#include "inference/pairwiseinference.h"

#include "genetics/crosscalculation.h"

CPairwiseInference::CPairwiseInference(const CGenotypeSpace& space, CColourTable& colours,
                                       std::span<const int> parent1, std::span<const int> parent2,
                                       std::span<const YoungColour> young) {
    for (std::vector<mpz_class>& sums : m_weights.genotypes) {
        sums.assign(static_cast<std::size_t>(space.GetGenotypeCount()), 0);
    }
    m_weights.next.assign(static_cast<std::size_t>(colours.GetColourCount()), 0);
    PairDistribution distribution{};
    mpz_class weight;
    mpz_class power;
    for (const int genotype1 : parent1) {
        for (const int genotype2 : parent2) {
            // Clears what the previous pair left, which would otherwise mix into this pair's
            // weights.
            colours.ClearResults();
            const CCrossCalculation cross(
                {space.GetGenotype(genotype1), space.GetGenotype(genotype2)}, space.GetLoci(),
                colours, distribution);
            // Starting from 1 gives every pair the same weight when there are no young. Two young
            // of a colour with weight 768 and one with weight 256 give 768 * 768 * 256 =
            // 150,994,944.
            weight = 1;
            for (const YoungColour& seen : young) {
                const auto colourWeight =
                    static_cast<unsigned long>(colours.GetColour(seen.colour).weight);
                mpz_ui_pow_ui(power.get_mpz_t(), colourWeight,
                              static_cast<unsigned long>(seen.count));
                weight *= power;
            }
            // One seen colour that this cross cannot give makes the product zero, and the pair
            // would add nothing to any sum.
            if (weight == 0) {
                continue;
            }
            m_weights.total += weight;
            m_weights.genotypes[0][genotype1] += weight;
            m_weights.genotypes[1][genotype2] += weight;
            for (const int colour : colours.GetOrder()) {
                mpz_addmul_ui(m_weights.next[colour].get_mpz_t(), weight.get_mpz_t(),
                              static_cast<unsigned long>(colours.GetColour(colour).weight));
            }
        }
    }
}
