#pragma once

#include "pedigree/animalposterior.h"
#include "pedigree/familypropagation.h"
#include "pedigree/locusgroups.h"
#include "pedigree/treecalibration.h"
#include "register/pedigree.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Automatic: exact where the work fits, approximate where not; Exact: exact or too hard;
// Approximate: approximate for every group.
enum class ColonyMethod { Automatic, Exact, Approximate };
struct ColonyOptions {
    ColonyMethod method = ColonyMethod::Automatic;
    // Told the share of the work done, from 0 to 1, now and then.
    std::function<void(double)> progress;
};

// The posterior of every animal of a pedigree given everything recorded: founders equally
// likely to be any genotype their record allows, independently; a young one allele of each
// parent at each locus, each with probability 1/2. The loci fall into independent groups
// (CLocusGroups). A group is answered exactly, calibrated over a junction tree of the pedigree
// (CTreeCalibration), where the work is within kMaxWork for all exact groups together (the
// easiest first), and approximately by propagation over the families (CFamilyPropagation)
// where it is not; Method chooses otherwise. The work is estimated before it is done. A worker
// thread may set stop; it is looked at between cliques and between factors.
class CColonyInference {
public:
    // Table entries of all cliques of all exact groups together.
    static constexpr double kMaxWork = 4e6;
    // Limbs of the numbers of one exact group's tables together (8 bytes each): where the
    // numbers grow longer, as down a chain of thousands of generations, the group is too much
    // work for an exact answer as well.
    static constexpr double kMaxLimbs = 1.6e7;

    enum class Outcome { Answered, Impossible, TooHard, Stopped };
    using Method = ColonyMethod;
    using Options = ColonyOptions;

    CColonyInference(const CGenotypeSpace& space, const CColourTable& colours,
                     const Pedigree& pedigree, const std::atomic<bool>* stop = nullptr,
                     Options options = {});

    Outcome GetOutcome() const { return m_outcome; }
    // When impossible: the first animal k in file order such that what is recorded of the
    // animals up to k (their colours, genotypes and parents) cannot all be true. Where groups
    // are approximate, only what the propagation shows counts.
    int GetImpossibleAnimal() const { return m_impossibleAnimal; }
    // When too hard: the animals of the biggest clique, in file order; none when the numbers
    // grew too long (kMaxLimbs).
    const std::vector<int>& GetHardAnimals() const { return m_hardAnimals; }
    // The table entries of the exact groups' trees; when too hard, as far as the estimate went.
    double GetWork() const { return m_work; }

    const Pedigree& GetPedigree() const { return m_pedigree; }
    const CLocusGroups& GetGroups() const { return m_groups; }
    bool IsApproximate(int group) const { return m_propagations[group] != nullptr; }
    int GetApproximateGroupCount() const;
    // Of an exact group.
    const CTreeCalibration& GetCalibration(int group) const { return *m_calibrations[group]; }
    // Of an approximate group.
    const CFamilyPropagation& GetPropagation(int group) const { return *m_propagations[group]; }
    // When answered.
    CAnimalPosterior GetPosterior(int animal) const;

private:
    // Builds every group's exact tree or propagation as the method says; false when stopped or
    // too hard.
    bool Build(const CLocusGroups& groups, const Pedigree& pedigree, Method method,
               const std::atomic<bool>* stop);
    // False when stopped or too hard; possible tells the answer.
    bool Run(const CLocusGroups& groups, const Pedigree& pedigree, bool possibleOnly,
             const std::atomic<bool>* stop, bool& possible);
    bool IsPrefixPossible(int last, const std::atomic<bool>* stop, bool& stopped);

    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    Pedigree m_pedigree;
    CLocusGroups m_groups;
    Options m_options;
    std::vector<std::unique_ptr<CTreeCalibration>> m_calibrations;
    std::vector<std::unique_ptr<CFamilyPropagation>> m_propagations;
    Outcome m_outcome = Outcome::Stopped;
    int m_impossibleAnimal = -1;
    std::vector<int> m_hardAnimals;
    double m_work = 0;
};
