#pragma once

#include "../genetics/modelfixture.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/offspringcolours.h"
#include "inference/parentinference.h"

#include <string>
#include <vector>

// The program's objects, the genotype numbering and the offspring table, and short ways to
// write a parent and the young.
class InferenceTest : public ModelTest {
protected:
    CGenotypeSpace space{loci};
    COffspringColours offspring{space, colours};

    int Colour(const std::string& englishName) const {
        const int colour = colours.FindColour(englishName, LanguageEnglish);
        EXPECT_GE(colour, 0) << englishName;
        return colour;
    }
    // A colour's English name stands for its genotypes, anything else is a pattern.
    std::vector<int> Parent(const std::string& text) const {
        const int colour = colours.FindColour(text, LanguageEnglish);
        return colour >= 0 ? space.OfColour(colour, colours) : space.Allowing(G(text));
    }
    InferenceWeights Infer(const std::string& parent1, const std::string& parent2,
                           const std::vector<YoungColour>& young) const {
        return CParentInference(offspring, Parent(parent1), Parent(parent2), young).GetWeights();
    }
    // The probability of a pair, written as in a listing, of one parent at one locus.
    mpq_class PairProbability(const CInferenceAnswer& answer, int parent, int locus,
                              const std::string& pair) const {
        for (const ItemProbability& item : answer.GetPairs(parent, locus)) {
            if (loci.PairText(space.GetPair(locus, item.item), locus) == pair) {
                return item.probability;
            }
        }
        return 0;
    }
};
