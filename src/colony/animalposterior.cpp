/*
 * Turns the integer weights of one animal's states, group by group, into exact probabilities of
 * its pairs, carried alleles and whole genotypes. Groups are taken as independent: a pair needs
 * the total of its own group only, a genotype the product over all of them. Weights stay integers
 * until the final division, so nothing is rounded.
 */
#include "colony/animalposterior.h"

#include <algorithm>

CAnimalPosterior::CAnimalPosterior(const CLocusGroups& groups, int animal,
                                   const std::vector<std::vector<mpz_class>>& marginals) {
    const CGenotypeSpace& space = groups.GetSpace();
    // Per group, each state's weight (0 where the record rules it out) and their total.
    std::vector<std::vector<mpz_class>> weights(marginals.size());
    std::vector<mpz_class> totals(marginals.size(), 0);
    mpz_class total = 1;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        weights[group].assign(static_cast<std::size_t>(groups.GetStateCount(group)), 0);
        const std::vector<int>& states = groups.GetStates(group, animal);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // marginals[group] runs parallel to the animal's list of possible states, so position
            // i is translated to the state number here.
            weights[group][states[i]] = marginals[group][i];
            totals[group] += marginals[group][i];
        }
        total *= totals[group];
    }
    // One group without weight makes the product 0; the results then stay empty and no division by
    // zero follows.
    if (total == 0) {
        return;
    }
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int group = groups.GetGroupOf(locus);
        std::vector<mpz_class> pairs(static_cast<std::size_t>(space.GetPairCount(locus)), 0);
        for (int state = 0; state < groups.GetStateCount(group); ++state) {
            pairs[groups.GetPairOf(state, locus)] += weights[group][state];
        }
        // Weights 2 and 4 in a group of total 6 become 1/3 and 2/3.
        for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
            if (pairs[pair] != 0) {
                m_pairs[locus].push_back(
                    {static_cast<int>(pair), mpq_class(pairs[pair], totals[group])});
                m_pairs[locus].back().probability.canonicalize();
            }
        }
        // Carried: a recessive allele in some but not every state the record allows.
        const std::vector<int>& allowed = groups.GetRecordedStates(group, animal);
        // Allele 0 is passed over. The test uses the states the record allows, not those left
        // after the family was considered, so an allele proved only by relatives is still listed,
        // with probability 1.
        for (int allele = 1; allele < space.GetLoci().GetLocus(locus).alleleCount; ++allele) {
            const auto holds = [&](int pair) {
                const AllelePair alleles = space.GetPair(locus, pair);
                return alleles.first == allele || alleles.second == allele;
            };
            const bool shown = std::all_of(allowed.begin(), allowed.end(), [&](int state) {
                return holds(groups.GetPairOf(state, locus));
            });
            if (shown) {
                continue;
            }
            mpq_class carried = 0;
            // A pair with the allele twice is one item and adds its probability once.
            for (const ItemProbability& pair : m_pairs[locus]) {
                if (holds(pair.item)) {
                    carried += pair.probability;
                }
            }
            m_carried.push_back({locus, allele, carried});
        }
    }

    std::vector<mpz_class> genotypes(static_cast<std::size_t>(space.GetGenotypeCount()));
    std::vector<int> order;
    for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
        mpz_class& weight = genotypes[genotype];
        weight = 1;
        for (int group = 0; group < groups.GetGroupCount() && weight != 0; ++group) {
            weight *= weights[group][groups.GetStateOf(group, genotype)];
        }
        if (weight != 0) {
            order.push_back(genotype);
        }
    }
    // The genotypes share the denominator total, so comparing weights orders the probabilities.
    // Ties keep ascending genotype numbers, and CColonyTable reuses the text of equal neighbours.
    std::stable_sort(order.begin(), order.end(),
                     [&genotypes](int l, int r) { return genotypes[l] > genotypes[r]; });
    m_genotypes.reserve(order.size());
    for (const int genotype : order) {
        m_genotypes.push_back({genotype, mpq_class(genotypes[genotype], total)});
        m_genotypes.back().probability.canonicalize();
    }
}
