#pragma once

#include "genetics/genotype.h"

#include <optional>
#include <vector>

// What the colony's inference needs of one animal of the register, in file order: its
// recorded parents and what is recorded of its five colour loci.
struct PedigreeAnimal {
    int sire = -1;   // index of the sire in the register, -1 when not recorded
    int dam = -1;    // index of the dam, -1 when not recorded
    int colour = -1; // colour index recorded, -1 when not recorded
    // What is known of the genotype, open alleles allowed; spotting is never set here.
    std::optional<Genotype> genotype;
};

using Pedigree = std::vector<PedigreeAnimal>;
