#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Which pair a parent gives at a locus does not depend on the other loci, so the offspring of
// two fully specified genotypes are known locus by locus: at each locus the two parents' pairs
// give counts out of 4 for the offspring's pairs. Parent pairs with the same counts (AA x Aa and
// Aa x AA) form one class, and a cross of two genotypes is one tuple of five classes: 95,256
// tuples stand for the 944,784 ordered pairs of genotypes. Which colours each tuple's offspring
// have is tabled for all tuples at once; the weights are worked out for the tuples asked for.
class COffspringColours {
public:
    using ColourSet = std::uint64_t; // bit c stands for colour c
    static constexpr int kMaxColours = 64;

    struct ParentPairs {
        int pair1 = 0; // pair indices of CGenotypeSpace
        int pair2 = 0;
    };
    struct ColourWeight {
        std::uint16_t colour = 0;
        std::uint16_t weight = 0; // out of 1024
    };

    // The colour table has at most kMaxColours colours.
    COffspringColours(const CGenotypeSpace& space, const CColourTable& colours);

    const CGenotypeSpace& GetSpace() const { return m_space; }
    int GetColourCount() const { return m_colourCount; }
    int GetCrossCount() const { return m_crossCount; }
    int GetClassCount(int locus) const { return static_cast<int>(m_classes[locus].size()); }
    // The class tuple of crossing genotype1 with genotype2.
    int GetCross(int genotype1, int genotype2) const;
    int GetClass(int cross, int locus) const {
        return cross / m_crossStrides[locus] % GetClassCount(locus);
    }
    // Every ordered pair of parent pairs at the locus that belongs to the class.
    std::span<const ParentPairs> GetParentPairs(int locus, int cls) const {
        return m_classes[locus][cls].parents;
    }
    // The colours that occur among the offspring of the class tuple.
    ColourSet GetColours(int cross) const { return m_colours[cross]; }
    // Appends each colour among the offspring of the class tuple once, with its weight.
    void AddWeights(int cross, std::vector<ColourWeight>& weights) const;

private:
    // Offspring of a class tuple within one group of loci: index within the group, as in the
    // genotype numbering, and the product of the counts.
    struct Part {
        int offspring = 0;
        int count = 0;
    };
    struct PairClass {
        std::array<int, CGenotypeSpace::kMaxPairs> counts{}; // per offspring pair, out of 4
        std::vector<ParentPairs> parents;
    };

    void BuildClasses(int locus);
    // Per class tuple of the loci from to to (excluded), its offspring parts.
    std::vector<std::vector<Part>> Parts(int from, int to, int classes) const;
    void TableColours(const CColourTable& colours);

    const CGenotypeSpace& m_space;
    int m_colourCount = 0;
    std::array<std::vector<PairClass>, kColourLocusCount> m_classes;
    // Per locus, the class of each pair of parent pairs, as pair1 * kMaxPairs + pair2.
    std::array<std::array<int, CGenotypeSpace::kMaxPairs * CGenotypeSpace::kMaxPairs>,
               kColourLocusCount>
        m_classOf{};
    std::array<int, kColourLocusCount> m_crossStrides{};
    int m_crossCount = 1;
    int m_secondGroupClasses = 1;

    // Loci A, C, E form the first group, G and P the second. Per offspring part of the first
    // group and class pair of the second: the colours over the second group's offspring parts,
    // each with its weight out of 16, and where each row starts.
    std::vector<std::vector<Part>> m_firstParts; // per class triple of the first group
    std::vector<ColourWeight> m_partial;
    std::vector<std::size_t> m_partialStarts;
    std::vector<ColourSet> m_colours; // per class tuple
};
