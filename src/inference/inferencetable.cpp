#include "inference/inferencetable.h"

#include "inference/fractiontext.h"

namespace {
constexpr int kDecimals = 4;

// Writes the lines; ties come one after another, and the texts of a probability of many
// thousand digits cost more than the rest of the table, so a tie takes the line before's.
class CLineWriter {
public:
    explicit CLineWriter(std::string& text) : m_text(text) {}

    void AddLine(std::string_view section, std::string_view parent, std::string_view locus,
                 std::string_view item, const mpq_class& probability) {
        for (const std::string_view field : {section, parent, locus, item}) {
            m_text += field;
            m_text += '\t';
        }
        if (m_last == nullptr || *m_last != probability) {
            m_texts = CFractionText::Fraction(probability) + '\t' +
                      CFractionText::Decimal(probability, kDecimals) + '\n';
            m_last = &probability;
        }
        m_text += m_texts;
    }

private:
    std::string& m_text;
    const mpq_class* m_last = nullptr;
    std::string m_texts;
};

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
    CLineWriter lines(text);
    const CLocusTable& loci = space.GetLoci();
    for (int parent = 0; parent < 2; ++parent) {
        const std::string number = std::to_string(parent + 1);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                lines.AddLine("pair", number, loci.GetLocus(locus).name,
                              loci.PairText(space.GetPair(locus, pair.item), locus),
                              pair.probability);
            }
        }
    }
    for (int parent = 0; parent < 2; ++parent) {
        const std::string number = std::to_string(parent + 1);
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            lines.AddLine("genotype", number, "", GenotypeItem(space, genotype.item),
                          genotype.probability);
        }
    }
    for (const ItemProbability& colour : answer.GetNext()) {
        lines.AddLine("next", "", "", colours.GetColour(colour.item).names[language],
                      colour.probability);
    }
    return text;
}
