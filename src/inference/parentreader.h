#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotypeparser.h"
#include "inference/genotypespace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a parent given as text stands for: a colour name of the table in either language, every
// fully specified genotype of that colour; a genotype of the loci A C E G P, open alleles
// allowed, every one that it allows.
struct ParentSet {
    int colour = -1; // when given as a colour name
    std::vector<int> genotypes;
};

// Why a parent's text stands for nothing, with what the user needs to put it right.
struct ParentFault {
    enum Kind {
        UnknownName, // neither a colour name nor a genotype
        Spotting,    // a spotting token, which is not inferred
        LociCount,   // a genotype of other than five tokens
        Allele,      // a token that is no pair of its locus
    };
    Kind kind = UnknownName;
    std::size_t tokens = 0; // LociCount: how many were given
    std::string token;      // Allele: the token
    int locus = -1;         // Allele: its locus
    std::string message;    // one line, naming the text or the token in quotes
};

class CParentReader {
public:
    CParentReader(const CGenotypeSpace& space, const CColourTable& colours);

    // The parent, or nothing with the fault. A colour that no fully specified genotype has is
    // read, with no genotypes.
    std::optional<ParentSet> Read(std::string_view text, ParentFault& fault) const;

private:
    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    CGenotypeParser m_parser;
};
