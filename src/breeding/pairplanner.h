#pragma once

#include "breeding/kinship.h"
#include "genetics/colourtable.h"
#include "inference/inferenceanswer.h"
#include "pedigree/colonyinference.h"
#include "pedigree/jointsweep.h"

#include <gmpxx.h>

#include <atomic>
#include <optional>
#include <span>
#include <vector>

// A pair of the register ranked by its chance of a colour.
struct PlannedPair {
    int sire = 0;
    int dam = 0;
    mpq_class probability;    // that one young has the colour, or any of the colours
    mpq_class litter;         // that a litter has at least one of it
    mpq_class inbreeding;     // of their young
    bool approximate = false; // probability and litter, never to be shown as fractions
    mpq_class diversity;      // of the living colony with one young of theirs
};

// What pairs are ranked for: every sire with every dam but itself, by the chance that one
// young has any of the colours (the sum of their chances, a colour named twice counted once),
// leaving out the pairs whose young would be more inbred than the limit, where one is given.
struct PlanRequest {
    std::span<const int> sires;
    std::span<const int> dams;
    std::span<const int> colours;
    int litter = 5;
    std::optional<mpq_class> maxInbreeding;
};

struct PlanRanking {
    std::vector<PlannedPair> pairs; // most probable first
    std::size_t leftOut = 0;        // pairs above the limit of inbreeding
    bool stopped = false;           // then nothing else is set
};

// The colours of a young of two animals of an answered colony, jointly over the two parents'
// genotypes given everything recorded (a young of theirs without a record, group by group of
// loci), and pairs ranked by the chance of a colour. In an approximate group of loci the joint
// of the two is the sire's approximate probabilities times the dam's given each of his states,
// propagated again with him held at it; the answer is then approximate.
class CPairPlanner {
public:
    // More pairs than this are not ranked: each sire costs a sweep of the whole pedigree.
    static constexpr long long kMaxPairs = 400;

    CPairPlanner(const CColonyInference& inference, const CColourTable& colours);

    // Whether the answers are approximate: some group of loci is.
    bool IsApproximate() const { return m_inference.GetApproximateGroupCount() > 0; }
    // Most probable first, ties by colour index; empty when stopped.
    std::vector<ItemProbability> GetNextColours(int sire, int dam,
                                                const std::atomic<bool>* stop = nullptr);
    // Wright's coefficient of the young, from the pedigree alone.
    mpq_class GetInbreeding(int sire, int dam) { return m_kinship.GetKinship(sire, dam); }
    // How many pairs Rank weighs: every sire with every dam but itself.
    static long long CountPairs(std::span<const int> sires, std::span<const int> dams);
    // The pairs asked for: most probable first, ties by lower inbreeding, then in file order.
    // A stop is looked at before every pair.
    PlanRanking Rank(const PlanRequest& request, const std::atomic<bool>* stop = nullptr);
    // The same for one colour without a limit; empty when stopped.
    std::vector<PlannedPair> Rank(std::span<const int> sires, std::span<const int> dams, int colour,
                                  int litter, const std::atomic<bool>* stop = nullptr);

private:
    // One group's joint of a sire with the dams: exact by a sweep, or approximate.
    struct GroupSweep {
        std::vector<CJointSweep> exact; // one, for an exact group
        std::vector<double> sire;
        std::vector<std::vector<std::vector<double>>> given; // per sire state, per dam asked
    };
    // Per group, the weights of the young's states (approximate groups: probabilities).
    std::vector<std::vector<mpz_class>> YoungStates(const std::vector<GroupSweep>& sweeps, int sire,
                                                    int dam) const;
    std::vector<std::vector<double>> ApproximateYoung(const std::vector<GroupSweep>& sweeps,
                                                      int sire, int dam, std::size_t at) const;
    // The genotype's weight: the product of its states' in the groups.
    mpz_class GenotypeWeight(const std::vector<std::vector<mpz_class>>& young, int genotype) const;
    double GenotypeShare(const std::vector<std::vector<double>>& young, int genotype) const;
    // dams: the dams that will be asked, in the order of at in ApproximateYoung.
    std::vector<GroupSweep> Sweeps(int sire, const std::vector<int>& dams,
                                   const std::atomic<bool>* stop) const;

    const CColonyInference& m_inference;
    std::vector<int> m_colourOf; // per genotype
    CKinship m_kinship;
};
