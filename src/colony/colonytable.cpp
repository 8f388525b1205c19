#include "colony/colonytable.h"

#include "inference/fractiontext.h"
#include "inference/inferencetable.h"

namespace {
constexpr int kDecimals = 4;

void AddLine(std::string& text, std::string_view section, std::string_view animal,
             std::string_view locus, std::string_view item, const mpq_class& probability) {
    for (const std::string_view field : {section, animal, locus, item}) {
        text += field;
        text += '\t';
    }
    text += CFractionText::Fraction(probability);
    text += '\t';
    text += CFractionText::Decimal(probability, kDecimals);
    text += '\n';
}
} // namespace

std::string CColonyTable::Write(const CColonyInference& inference, const CRegister& colony,
                                std::span<const int> animals) {
    const CGenotypeSpace& space = inference.GetGroups().GetSpace();
    const CLocusTable& loci = space.GetLoci();
    std::string text = "section\tanimal\tlocus\titem\tfraction\tprobability\n";
    for (const int animal : animals) {
        const CAnimalPosterior posterior = inference.GetPosterior(animal);
        const std::string& id = colony.GetId(animal);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : posterior.GetPairs(locus)) {
                AddLine(text, "pair", id, loci.GetLocus(locus).name,
                        loci.PairText(space.GetPair(locus, pair.item), locus), pair.probability);
            }
        }
        for (const ItemProbability& genotype : posterior.GetGenotypes()) {
            AddLine(text, "genotype", id, "", CInferenceTable::GenotypeText(space, genotype.item),
                    genotype.probability);
        }
    }
    return text;
}
