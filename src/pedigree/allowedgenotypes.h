#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/pedigree.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

// The genotypes that an animal's record allows (its colour, its known genotype, both or
// neither), one flag a genotype, and the finest split of the loci into parts over which that
// set is a product. Worked out once per distinct record.
class CAllowedGenotypes {
public:
    struct Allowed {
        std::vector<char> member;    // per genotype of the space
        int count = 0;               // genotypes allowed
        std::vector<unsigned> parts; // bit masks of loci; the set is their product
    };

    CAllowedGenotypes(const CGenotypeSpace& space, const CColourTable& colours)
        : m_space(space), m_colours(colours) {}

    const Allowed& Of(const PedigreeAnimal& animal);

private:
    std::vector<unsigned> FinestParts(const Allowed& allowed) const;
    bool IsProduct(const Allowed& allowed, const std::vector<unsigned>& parts) const;

    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    std::map<std::pair<int, std::optional<Genotype>>, Allowed> m_known;
};
