#pragma once

#include "inference/inferenceanswer.h"
#include "pedigree/locusgroups.h"

#include <gmpxx.h>

#include <vector>

// Whether an animal carries an allele that what is recorded of it does not show.
struct CarriedAllele {
    int locus = 0;
    int allele = 0;
    mpq_class probability;
    bool approximate = false;
};

// What one animal carries given everything recorded, from the weights of its states in each
// group of loci: groups are independent, so a genotype's weight is the product of its states'.
class CAnimalPosterior {
public:
    // marginals: per group, the weights of the animal's states (CLocusGroups::GetStates);
    // approximate, if given: per group, empty where the group is exact, else the approximate
    // probabilities of those states, which then stand in for its marginal.
    CAnimalPosterior(const CLocusGroups& groups, int animal,
                     const std::vector<std::vector<mpz_class>>& marginals,
                     const std::vector<std::vector<double>>& approximate = {});

    // The pairs at the locus with probability above 0, in allele order.
    const std::vector<ItemProbability>& GetPairs(int locus) const { return m_pairs[locus]; }
    // The genotypes with probability above 0, most probable first, ties in genotype order.
    const std::vector<ItemProbability>& GetGenotypes() const { return m_genotypes; }
    // Each recessive allele that not every genotype the record allows holds, in locus and
    // allele order: the chance that the animal holds it.
    const std::vector<CarriedAllele>& GetCarried() const { return m_carried; }
    bool IsApproximate(int locus) const { return m_approximateLocus[locus]; }
    bool AreGenotypesApproximate() const { return m_approximateGenotypes; }

private:
    // The genotypes in floating point, where a group of several states is approximate.
    void ApproximateGenotypes(const CLocusGroups& groups, int animal,
                              const std::vector<std::vector<double>>& shares);

    std::array<bool, kColourLocusCount> m_approximateLocus{};
    bool m_approximateGenotypes = false;
    std::array<std::vector<ItemProbability>, kColourLocusCount> m_pairs;
    std::vector<ItemProbability> m_genotypes;
    std::vector<CarriedAllele> m_carried;
};
