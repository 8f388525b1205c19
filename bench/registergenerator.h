#pragma once

#include "genetics/colourtable.h"
#include "genetics/locustable.h"
#include "settings/language.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// What a generated register is made of.
struct RegisterShape {
    int animals = 200;
    int generations = 8;
    double inbred = 0.25;   // share of matings between siblings, half siblings, parent and young
    double recorded = 0.9;  // share of animals whose colour is written down
    double genotypes = 0.0; // share of animals whose genotype is written down
    // An outbred mating pairs an animal of the colony with a mate bought in, as breeders bring
    // in new blood; otherwise with any animal of the colony's generation, at random.
    bool boughtInMates = true;
    std::uint64_t seed = 1;
    Language language = LanguageEnglish;
};

// Writes a random register whose colours are always possible: founders of random genotypes,
// each young given one allele of each parent at every locus, its colour the one the table
// names for what it got (left empty where the table has no name for it, as a breeder could
// not write one down). Litters of two to six young, so that there are siblings to mate.
class CRegisterGenerator {
public:
    CRegisterGenerator(const CLocusTable& loci, const CColourTable& colours,
                       const RegisterShape& shape);

    // The CSV text, comma-separated, LF line ends.
    std::string Generate();

private:
    struct Animal {
        Genotype genotype{};
        bool male = false;
        int sire = -1;
        int dam = -1;
        int generation = 0;
    };

    int Below(int bound) {
        return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound));
    }
    bool Chance(double share) { return std::generate_canonical<double, 53>(m_random) < share; }
    int AnyOf(int generation, bool male);
    // A related pair of the generations before, or false when none was found.
    bool InbredPair(int generation, int& sire, int& dam);
    void AddAnimal(int generation, int sire, int dam);
    // A founder bought in as a mate: in the register, but no candidate for later matings.
    int AddBoughtIn(bool male);
    std::string Record(int animal);

    const CLocusTable& m_loci;
    const CColourTable& m_colours;
    RegisterShape m_shape;
    std::mt19937_64 m_random;
    std::vector<Animal> m_animals;
    std::vector<std::vector<int>> m_byGeneration;
};
