#pragma once

#include "pedigree/potentialtable.h"
#include "pedigree/treecalibration.h"

#include <atomic>
#include <vector>

// The joint weights of one animal's states with every other animal's, in one group: from the
// cliques that hold the animal, messages that carry its state go out over the calibrated tree,
// each clique's weights divided by the message it had from where the sweep comes. Where the
// group has several loci, an animal is several variables and each joint is asked of the tree.
class CJointSweep {
public:
    CJointSweep(const CTreeCalibration& calibration, int animal, const std::atomic<bool>* stop);

    bool IsStopped() const { return m_stopped; }
    // Weights in proportion to the probabilities, first index the animal's state (in
    // GetStates order), second the other's.
    std::vector<std::vector<mpz_class>> GetJoint(int other) const;

private:
    void Record(int clique, const CPotentialTable& weights);

    const CTreeCalibration& m_calibration;
    int m_animal;
    bool m_stopped = false;
    // Per animal that takes part, the joint table of the two, once reached.
    std::vector<CPotentialTable> m_joints;
    std::vector<char> m_reached;
};
