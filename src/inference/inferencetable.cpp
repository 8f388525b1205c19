#include "inference/inferencetable.h"

#include "inference/fractiontext.h"

namespace {
constexpr int kDecimals = 4;

void AddLine(std::string& text, std::string_view section, std::string_view parent,
             std::string_view locus, std::string_view item, const mpq_class& probability) {
    for (const std::string_view field : {section, parent, locus, item}) {
        text += field;
        text += '\t';
    }
    text += CFractionText::Fraction(probability);
    text += '\t';
    text += CFractionText::Decimal(probability, kDecimals);
    text += '\n';
}

std::string GenotypeItem(const CGenotypeSpace& space, int genotype) {
    std::string item;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (locus > 0) {
            item += ' ';
        }
        item +=
            space.GetLoci().PairText(space.GetPair(locus, space.GetPairOf(genotype, locus)), locus);
    }
    return item;
}
} // namespace

std::string CInferenceTable::Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                                   const CColourTable& colours, Language language) {
    std::string text = "section\tparent\tlocus\titem\tfraction\tprobability\n";
    const CLocusTable& loci = space.GetLoci();
    for (int parent = 0; parent < 2; ++parent) {
        const std::string number = std::to_string(parent + 1);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                AddLine(text, "pair", number, loci.GetLocus(locus).name,
                        loci.PairText(space.GetPair(locus, pair.item), locus), pair.probability);
            }
        }
    }
    for (int parent = 0; parent < 2; ++parent) {
        const std::string number = std::to_string(parent + 1);
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            AddLine(text, "genotype", number, "", GenotypeItem(space, genotype.item),
                    genotype.probability);
        }
    }
    for (const ItemProbability& colour : answer.GetNext()) {
        AddLine(text, "next", "", "", colours.GetColour(colour.item).names[language],
                colour.probability);
    }
    return text;
}
