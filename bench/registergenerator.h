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
    // Pairs kept for life, as breeders keep them: each animal mated once (a parent may take
    // one of its young besides), one to three litters of two to seven a pair, the given share
    // of pairs related, a third of the others with a mate bought in, the rest of the colony.
    bool pairsForLife = false;
    // A colour the table has no name for is recorded as "unknown colour" rather than left
    // empty; then whether a colour is recorded at all is chance alone.
    bool unknownRecorded = false;
    // Share of the animals alive, the last ones written; below 1 a status column marks the
    // others dead.
    double living = 1.0;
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
    // The true genotypes of the animals of the last register, in file order.
    std::vector<Genotype> GetGenotypes() const;

private:
    struct Animal {
        Genotype genotype{};
        bool male = false;
        int sire = -1;
        int dam = -1;
        int generation = 0;
        bool mated = false;
    };

    int Below(int bound) {
        return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound));
    }
    bool Chance(double share) { return std::generate_canonical<double, 53>(m_random) < share; }
    int AnyOf(int generation, bool male);
    // An animal of the generation not yet mated, or -1.
    int Unmated(int generation, bool male);
    // The pairs of one generation kept for life, with their litters, up to target animals.
    void BreedPairs(int generation, int target);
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
