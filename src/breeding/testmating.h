#pragma once

#include "breeding/detectioncurve.h"
#include "inference/offspringcolours.h"
#include "pedigree/animalposterior.h"
#include "pedigree/colonyinference.h"
#include "pedigree/jointsweep.h"

#include <gmpxx.h>

#include <array>
#include <atomic>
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
};

// One allele an animal may carry, with its mates best first.
struct AlleleTest {
    int locus = 0;
    int allele = 0;
    mpq_class carrier;      // the chance now, given the register
    int boughtGenotype = 0; // of the bought mate
    std::vector<MateTest> mates;
};

// Test matings of an animal of an answered colony: for each recessive allele it may carry,
// how many young of it with a mate it takes to see the allele if it is carried, and what young
// without it leave. The pair's joint over both genotypes given the register is taken as the
// planner takes it; a young's colour shows the allele when no state of the pair in which the
// animal lacks it can give that colour.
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
    // A state of the pair in a group (each animal's state of the group) and its weight.
    struct Entry {
        int animal = 0;
        int mate = 0;
        mpz_class weight;
    };
    using Joint = std::vector<std::vector<Entry>>; // per group
    // The same with each animal's pairs at the group's loci as a part of its genotype's index,
    // the pairs of a class of parents' pairs in place of its own (the young are the same).
    struct Part {
        int animal = 0;
        int mate = 0;
        bool carries = false;
        mpz_class weight;
    };

    // bought: the bought mate's genotype, where mate is kBoughtMate.
    Joint PairJoint(int mate, int bought) const;
    std::vector<std::vector<Part>> Parts(const Joint& joint, const CarriedAllele& allele) const;
    MateTest TestMate(int mate, const Joint& joint, const CarriedAllele& allele,
                      const mpq_class& confidence) const;

    const CColonyInference& m_inference;
    COffspringColours m_offspring;
    int m_animal;
    bool m_stopped = false;
    std::vector<CJointSweep> m_sweeps; // per group
    std::vector<CarriedAllele> m_alleles;
    // Per locus and the two parents' pairs, the pairs standing for their class.
    std::array<std::array<std::array<COffspringColours::ParentPairs, CGenotypeSpace::kMaxPairs>,
                          CGenotypeSpace::kMaxPairs>,
               kColourLocusCount>
        m_classPairs{};
};
