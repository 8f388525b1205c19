#pragma once

#include "breeding/detectioncurve.h"
#include "inference/offspringcolours.h"
#include "pedigree/animalposterior.h"
#include "pedigree/colonyinference.h"
#include "pedigree/jointsweep.h"

#include <gmpxx.h>

#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <vector>

// One mate of a test mating for one allele.
struct MateTest {
    int mate = 0;        // an animal of the register, or CTestMating::kBoughtMate
    int young = 0;       // the least number reaching the confidence, 0 where none up to kMaxYoung
    mpq_class detection; // at young, or at kMaxYoung where none reaches the confidence
    mpq_class carrierAfter; // that the animal carries it after young none showing it
    COffspringColours::ColourSet showing = 0; // the young's colours that show it
    CDetectionCurve curve;
    bool approximate = false; // its figures, never to be shown as fractions
};

// One allele an animal may carry, with its mates best first.
struct AlleleTest {
    int locus = 0;
    int allele = 0;
    mpq_class carrier;      // the chance now, given the register
    int boughtGenotype = 0; // of the bought mate
    std::vector<MateTest> mates;
    bool approximate = false; // its chance now and its mates' figures
};

// Test matings of an animal of an answered colony: for each recessive allele it may carry,
// how many young of it with a mate it takes to see the allele if it is carried, and what young
// without it leave. The pair's joint over both genotypes given the register is taken as the
// planner takes it; a young's colour shows the allele when no state of the pair in which the
// animal lacks it can give that colour. Where the colony's answer is approximate in some group
// of loci, so are the test matings: in floating point, the joint of that group from the
// propagation held at each of the animal's states.
class CTestMating {
public:
    static constexpr int kBoughtMate = -1;
    static constexpr int kMaxYoung = 100;

    CTestMating(const CColonyInference& inference, const CColourTable& colours, int animal,
                const std::atomic<bool>* stop = nullptr);

    bool IsStopped() const { return m_stopped; }
    // The recessive alleles it carries with a chance strictly between 0 and 1, in locus and
    // allele order.
    const std::vector<CarriedAllele>& GetAlleles() const { return m_alleles; }
    // Homozygous for the allele and for the first allele of every other locus.
    static int GetBoughtGenotype(const CGenotypeSpace& space, int locus, int allele);
    // Every allele with each mate (in the order given, the bought mate after them): the fewest
    // young first, ties in that order, then those that never reach the confidence, the highest
    // detection first. Empty when stopped.
    std::vector<AlleleTest> Test(std::span<const int> mates, const mpq_class& confidence,
                                 const std::atomic<bool>* stop = nullptr) const;

private:
    // A state of the pair in a group (each animal's state of the group) and its weight, or
    // where the answer is approximate its probability.
    struct Entry {
        int animal = 0;
        int mate = 0;
        mpz_class weight;
        double share = 0;
    };
    using Joint = std::vector<std::vector<Entry>>; // per group
    // The same with the parents' pairs at the group's loci as the young's cross, the group's
    // share of the cross index (over the cross of first pairs everywhere); the weights of a
    // group divided by their common divisor.
    struct Part {
        int cross = 0;
        bool carries = false;
        mpz_class weight;
        double share = 0;
    };
    // Of an approximate group: the animal's states' probabilities and, given each, the mates'.
    struct Conditioned {
        std::vector<double> own;
        std::vector<std::vector<std::vector<double>>> given; // by own state, mate, mate's state
    };

    // The mate at position among the mates of the conditioned groups; bought: the bought
    // mate's genotype, where mate is kBoughtMate.
    Joint PairJoint(std::size_t position, int mate, int bought,
                    const std::vector<Conditioned>& conditioned) const;
    // The colours of the young of each cross asked for, with their weights, worked out once
    // for all mates and alleles.
    class CCrossWeights {
    public:
        explicit CCrossWeights(const COffspringColours& offspring)
            : m_offspring(offspring),
              m_spans(static_cast<std::size_t>(offspring.GetCrossCount()), {-1, 0}),
              m_kept(m_spans.size(), 0), m_rounds(m_spans.size(), 0) {}
        std::span<const COffspringColours::ColourWeight> Get(int cross);
        // A number kept per cross for one mate and allele, until NextRound; known says whether
        // it was set in this round.
        unsigned& Kept(int cross, bool& known);
        void NextRound() { ++m_round; }
        // Weights by how many of kWhole young show the allele, all 0 between uses.
        std::vector<mpz_class>& GetByShows() { return m_byShows; }
        std::vector<double>& GetApproximateByShows() { return m_approximateByShows; }

    private:
        const COffspringColours& m_offspring;
        std::vector<std::pair<int, int>> m_spans; // per cross: first and count, first -1 unasked
        std::vector<COffspringColours::ColourWeight> m_weights;
        std::vector<unsigned> m_kept;   // per cross, in the round stamped
        std::vector<unsigned> m_rounds; // per cross
        unsigned m_round = 1;
        std::vector<mpz_class> m_byShows =
            std::vector<mpz_class>(CDetectionCurve::kWhole + 1, mpz_class(0));
        std::vector<double> m_approximateByShows =
            std::vector<double>(CDetectionCurve::kWhole + 1, 0.0);
    };
    std::vector<std::vector<Part>> Parts(const Joint& joint, const CarriedAllele& allele) const;
    MateTest TestMate(int mate, const Joint& joint, const CarriedAllele& allele,
                      const mpq_class& confidence, CCrossWeights& crosses) const;

    const CColonyInference& m_inference;
    COffspringColours m_offspring;
    int m_animal;
    bool m_stopped = false;
    bool m_approximate = false;
    std::vector<std::unique_ptr<CJointSweep>> m_sweeps; // per group, none where approximate
    std::vector<CarriedAllele> m_alleles;
    // Per locus and the two parents' pairs, the pairs standing for their class.
    std::array<std::array<std::array<COffspringColours::ParentPairs, CGenotypeSpace::kMaxPairs>,
                          CGenotypeSpace::kMaxPairs>,
               kColourLocusCount>
        m_classPairs{};
};
