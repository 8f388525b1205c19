/*
 * Enumerates the unordered allele pairs of each colour locus and treats a genotype number as a
 * mixed-radix number whose digits are pair indices. The constructor fills the pair lists and
 * strides, and the other methods decode numbers through them. Both searches test every number
 * upward, so their results come out ascending.
 */
#include "inference/genotypespace.h"

#include <utility>

CGenotypeSpace::CGenotypeSpace(const CLocusTable& loci) : m_loci(loci) {
    for (int locus = kColourLocusCount - 1; locus >= 0; --locus) {
        const int alleles = m_loci.GetLocus(locus).alleleCount;
        for (int first = 0; first < alleles; ++first) {
            for (int second = first; second < alleles; ++second) {
                m_pairs[locus].push_back({first, second});
            }
        }
        // Stored before the count takes in this locus, so the stride is the product of the later
        // loci's pair counts and the last locus has stride 1.
        m_strides[locus] = m_genotypeCount;
        m_genotypeCount *= GetPairCount(locus);
    }
}

// Pairs are stored with the smaller allele first, hence the swap; -1 when no stored pair equals
// the argument.
int CGenotypeSpace::GetPairIndex(int locus, AllelePair pair) const {
    if (pair.second < pair.first) {
        std::swap(pair.first, pair.second);
    }
    for (int index = 0; index < GetPairCount(locus); ++index) {
        if (m_pairs[locus][index] == pair) {
            return index;
        }
    }
    return -1;
}

Genotype CGenotypeSpace::GetGenotype(int genotype) const {
    Genotype result{};
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        result[locus] = m_pairs[locus][GetPairOf(genotype, locus)];
    }
    result[kSpottingLocus] = {1, 1};
    return result;
}

bool CGenotypeSpace::Allows(AllelePair open, AllelePair named, int locus) const {
    const int any = m_loci.GetLocus(locus).openAllele;
    const auto covers = [any](int allele, int by) { return by == any || by == allele; };
    // Both orders are tried: open {1, any} against named {0, 1} fails straight but matches
    // crossed.
    return (covers(named.first, open.first) && covers(named.second, open.second)) ||
           (covers(named.second, open.first) && covers(named.first, open.second));
}

std::vector<int> CGenotypeSpace::Allowing(const Genotype& genotype) const {
    std::vector<int> allowed;
    for (int index = 0; index < m_genotypeCount; ++index) {
        bool allows = true;
        for (int locus = 0; locus < kColourLocusCount && allows; ++locus) {
            allows = Allows(genotype[locus], GetPair(locus, GetPairOf(index, locus)), locus);
        }
        if (allows) {
            allowed.push_back(index);
        }
    }
    return allowed;
}

std::vector<int> CGenotypeSpace::OfColour(int colour, const CColourTable& colours) const {
    std::vector<int> matching;
    for (int index = 0; index < m_genotypeCount; ++index) {
        if (colours.MatchColour(GetGenotype(index)) == colour) {
            matching.push_back(index);
        }
    }
    return matching;
}
