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
};

// What one animal carries given everything recorded, from the weights of its states in each
// group of loci: groups are independent, so a genotype's weight is the product of its states'.
class CAnimalPosterior {
public:
    // marginals: per group, the weights of the animal's states (CLocusGroups::GetStates).
    CAnimalPosterior(const CLocusGroups& groups, int animal,
                     const std::vector<std::vector<mpz_class>>& marginals);

    // The pairs at the locus with probability above 0, in allele order.
    const std::vector<ItemProbability>& GetPairs(int locus) const { return m_pairs[locus]; }
    // The genotypes with probability above 0, most probable first, ties in genotype order.
    const std::vector<ItemProbability>& GetGenotypes() const { return m_genotypes; }
    // Each recessive allele that not every genotype the record allows holds, in locus and
    // allele order: the chance that the animal holds it.
    const std::vector<CarriedAllele>& GetCarried() const { return m_carried; }

private:
    std::array<std::vector<ItemProbability>, kColourLocusCount> m_pairs;
    std::vector<ItemProbability> m_genotypes;
    std::vector<CarriedAllele> m_carried;
};
