#pragma once

#include "pedigree/animalposterior.h"
#include "pedigree/locusgroups.h"
#include "pedigree/treecalibration.h"
#include "register/pedigree.h"

#include <atomic>
#include <memory>
#include <vector>

// The exact posterior of every animal of a pedigree given everything recorded: founders
// equally likely to be any genotype their record allows, independently; a young one allele of
// each parent at each locus, each with probability 1/2. The loci fall into independent groups
// (CLocusGroups), each calibrated over a junction tree of the pedigree (CTreeCalibration).
// The work is estimated before it is done and refused beyond kMaxWork. A worker thread may set
// stop; it is looked at between cliques.
class CColonyInference {
public:
    // Table entries of all cliques of all groups together.
    static constexpr double kMaxWork = 4e6;

    enum class Outcome { Answered, Impossible, TooHard, Stopped };

    CColonyInference(const CGenotypeSpace& space, const CColourTable& colours,
                     const Pedigree& pedigree, const std::atomic<bool>* stop = nullptr);

    Outcome GetOutcome() const { return m_outcome; }
    // When impossible: the first animal k in file order such that what is recorded of the
    // animals up to k (their colours, genotypes and parents) cannot all be true.
    int GetImpossibleAnimal() const { return m_impossibleAnimal; }
    // When too hard: the animals of the biggest clique, in file order.
    const std::vector<int>& GetHardAnimals() const { return m_hardAnimals; }
    double GetWork() const { return m_work; }

    const Pedigree& GetPedigree() const { return m_pedigree; }
    const CLocusGroups& GetGroups() const { return m_groups; }
    const CTreeCalibration& GetCalibration(int group) const { return *m_calibrations[group]; }
    // When answered.
    CAnimalPosterior GetPosterior(int animal) const;

private:
    bool IsPrefixPossible(int last, const std::atomic<bool>* stop, bool& stopped);

    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    Pedigree m_pedigree;
    CLocusGroups m_groups;
    std::vector<std::unique_ptr<CTreeCalibration>> m_calibrations;
    Outcome m_outcome = Outcome::Stopped;
    int m_impossibleAnimal = -1;
    std::vector<int> m_hardAnimals;
    double m_work = 0;
};
