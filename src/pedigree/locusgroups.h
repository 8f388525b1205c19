#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/pedigree.h"

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

// What is recorded of an animal allows a set of genotypes. Most such sets are boxes (a set of
// pairs at every locus, all their combinations); a colour such as Ruby Eyed White is a union
// of boxes and ties the pairs of some loci together. Loci tied by some animal form one group;
// across groups every record, every founder's prior and the transmission factorise, so each
// group is a pedigree problem of its own. An animal's states in a group are the combinations
// of its pairs at the group's loci that its record allows.
class CLocusGroups {
public:
    // The pairs of parents' states a family's elimination looks at, at most.
    static constexpr std::size_t kMaxParentStates = 1296;

    CLocusGroups(const CGenotypeSpace& space, const CColourTable& colours,
                 const Pedigree& pedigree);

    const CGenotypeSpace& GetSpace() const { return m_space; }
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    const std::vector<int>& GetLoci(int group) const { return m_groups[group].loci; }
    int GetGroupOf(int locus) const { return m_groupOf[locus]; }
    // Every combination of pairs at the group's loci, numbered with its first locus slowest.
    int GetStateCount(int group) const { return m_groups[group].stateCount; }
    // The pair index at the locus (one of the group's) of a state of its group.
    int GetPairOf(int state, int locus) const {
        return state / m_stride[locus] % m_space.GetPairCount(locus);
    }
    // The state of a genotype in the group.
    int GetStateOf(int group, int genotype) const;
    // The states the animal's record allows, in order.
    const std::vector<int>& GetRecordedStates(int group, int animal) const {
        return m_groups[group].recorded[animal];
    }
    // Of those, the ones that some states of its parents and of each of its young with each
    // mate allow, in order: no other state can be part of an answer.
    const std::vector<int>& GetStates(int group, int animal) const {
        return m_groups[group].states[animal];
    }
    // Out of 4: how many of a sire's and a dam's allele choices give the young's pair.
    unsigned GetCount(int locus, int sire, int dam, int young) const {
        return m_counts[locus][sire][dam][young];
    }
    // The same with the other parent's pair unknown, summed over all of them.
    unsigned GetCountFromOne(int locus, int parent, int young) const {
        return m_countsFromOne[locus][parent][young];
    }
    // A locus's pair counts this much in its group's states.
    int GetStride(int locus) const { return m_stride[locus]; }

private:
    struct Group {
        std::vector<int> loci;
        int stateCount = 1;
        std::vector<std::vector<int>> recorded; // per animal
        std::vector<std::vector<int>> states;   // per animal
    };
    using Counts = std::array<
        std::array<std::array<unsigned char, CGenotypeSpace::kMaxPairs>, CGenotypeSpace::kMaxPairs>,
        CGenotypeSpace::kMaxPairs>;

    void BuildTransmission();
    // Drops states that no family of the animal allows, family by family until none goes.
    void EliminateStates(int group, const Pedigree& pedigree);

    const CGenotypeSpace& m_space;
    std::vector<Group> m_groups;
    std::array<int, kColourLocusCount> m_groupOf{};
    std::array<int, kColourLocusCount> m_stride{}; // within its group
    // Per locus, sire pair, dam pair and young pair.
    std::array<Counts, kColourLocusCount> m_counts{};
    std::array<
        std::array<std::array<unsigned char, CGenotypeSpace::kMaxPairs>, CGenotypeSpace::kMaxPairs>,
        kColourLocusCount>
        m_countsFromOne{};
};
