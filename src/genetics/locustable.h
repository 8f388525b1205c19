#pragma once

#include "genetics/genotype.h"

#include <array>
#include <string>
#include <string_view>

struct LocusDef {
    std::string name;  // one upper-case letter
    int pairWidth = 0; // column width of one written pair
    int index = 0;
    int alleleCount = 0;                // named alleles, 2 or 3
    int openAllele = 0;                 // index of "-", equal to alleleCount
    std::array<std::string, 4> symbols; // dominant first, "-" in slot alleleCount
};

class CLocusTable {
public:
    CLocusTable();

    void DefineLocus(int locus, std::string_view definition);
    const LocusDef& GetLocus(int locus) const { return m_loci[locus]; }
    int FindAllele(int locus, std::string_view symbol) const;
    AllelePair NormalisePair(AllelePair pair, int locus) const;
    AllelePair HomozygousPair(AllelePair pair, int locus) const;

    // The genotype in allele columns, each pair filled to its locus's width.
    std::string FormatGenotype(const Genotype& genotype, bool withSpotting) const;
    // The same, appended to text, for the lines of a listing built in one go.
    void AppendGenotype(std::string& text, const Genotype& genotype, bool withSpotting) const;
    // The two symbols of a pair run together, as written in every listing.
    std::string PairText(AllelePair pair, int locus) const;

private:
    std::array<LocusDef, kLocusCount> m_loci;
    // Per locus and pair, its text filled to the column width, built with the locus.
    std::array<std::array<std::string, kPairCodes>, kLocusCount> m_columns;
};
