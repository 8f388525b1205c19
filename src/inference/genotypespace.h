#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"

#include <array>
#include <vector>

// The fully specified genotypes of the colour loci A to P, numbered as the colour list walks
// them: locus A slowest, each locus's pairs in allele order (AA, Aa, aa; CC, Cc[b], ...). A
// genotype's number is the sum over the loci of its pair's index times the locus's stride.
class CGenotypeSpace {
public:
    static constexpr int kMaxPairs = 6; // pairs of a locus with three named alleles

    explicit CGenotypeSpace(const CLocusTable& loci);

    const CLocusTable& GetLoci() const { return m_loci; }
    int GetGenotypeCount() const { return m_genotypeCount; }
    int GetPairCount(int locus) const { return static_cast<int>(m_pairs[locus].size()); }
    AllelePair GetPair(int locus, int pair) const { return m_pairs[locus][pair]; }
    // The index of a pair of named alleles, in either order.
    int GetPairIndex(int locus, AllelePair pair) const;
    int GetStride(int locus) const { return m_strides[locus]; }
    // The index of the genotype's pair at a locus.
    int GetPairOf(int genotype, int locus) const {
        return genotype / m_strides[locus] % GetPairCount(locus);
    }
    // The genotype with its pairs normalised; spotting is sp[+] sp[+].
    Genotype GetGenotype(int genotype) const;

    // The genotypes that a genotype with open alleles allows ("-" stands for any allele),
    // in order.
    std::vector<int> Allowing(const Genotype& genotype) const;
    // The genotypes that colour matching names by the colour, in order.
    std::vector<int> OfColour(int colour, const CColourTable& colours) const;

private:
    bool Allows(AllelePair open, AllelePair named, int locus) const;

    const CLocusTable& m_loci;
    std::array<std::vector<AllelePair>, kColourLocusCount> m_pairs;
    std::array<int, kColourLocusCount> m_strides{};
    int m_genotypeCount = 1;
};
