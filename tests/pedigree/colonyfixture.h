#pragma once

#include "../inference/inferencefixture.h"
#include "pedigree/colonyinference.h"
#include "register/pedigree.h"

#include <optional>
#include <string>

// Registers written as lists of animals, and the answer for one animal item by item.
class ColonyTest : public InferenceTest {
protected:
    // An animal: its colour's English name (or "" for none), its parents and, optionally, a
    // genotype in the pattern notation.
    PedigreeAnimal Animal(const std::string& colour, int sire = -1, int dam = -1,
                          const std::string& genotype = "") const {
        PedigreeAnimal animal;
        animal.sire = sire;
        animal.dam = dam;
        animal.colour = colour.empty() ? -1 : Colour(colour);
        if (!genotype.empty()) {
            animal.genotype = G(genotype);
        }
        return animal;
    }
    mpq_class Pair(const CAnimalPosterior& posterior, int locus, const std::string& pair) const {
        for (const ItemProbability& item : posterior.GetPairs(locus)) {
            if (loci.PairText(space.GetPair(locus, item.item), locus) == pair) {
                return item.probability;
            }
        }
        return 0;
    }
    // Every locus's pairs and the genotypes add up to exactly 1.
    void ExpectWhole(const CAnimalPosterior& posterior) const {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            mpq_class sum = 0;
            for (const ItemProbability& item : posterior.GetPairs(locus)) {
                sum += item.probability;
            }
            EXPECT_EQ(sum, 1) << locus;
        }
        mpq_class sum = 0;
        for (const ItemProbability& item : posterior.GetGenotypes()) {
            sum += item.probability;
        }
        EXPECT_EQ(sum, 1);
    }
};
