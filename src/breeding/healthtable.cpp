/*
 * Builds the table as one string, a line per figure, from a finished health object and the
 * register that names its animals. The section and item words are the same in both program
 * languages, so scripts can rely on them.
 */
#include "breeding/healthtable.h"

#include "inference/fractiontext.h"
#include "pedigree/colonytable.h"

namespace {
constexpr int kDecimals = 4;

void AddLine(std::string& text, std::string_view section, std::string_view id,
             std::string_view item, const mpq_class& value) {
    // These three and the two forms of the value make five fields on each line; an empty id still
    // gets its tab, so the colony's lines keep the same columns.
    for (const std::string_view field : {section, id, item}) {
        text += field;
        text += '\t';
    }
    text += CFractionText::Fraction(value);
    text += '\t';
    text += CFractionText::Decimal(value, kDecimals);
    text += '\n';
}
} // namespace

std::string CHealthTable::Write(const CColonyHealth& health, const CRegister& colony) {
    std::string text = CColonyTable::Heading("animal", "value");
    for (const int animal : health.GetLiving()) {
        AddLine(text, "animal", colony.GetId(animal), "inbreeding", health.GetInbreeding(animal));
        AddLine(text, "animal", colony.GetId(animal), "mean_kinship",
                health.GetMeanKinship(animal));
    }
    for (const FounderShare& founder : health.GetRepresentation()) {
        AddLine(text, "founder", colony.GetId(founder.founder), "representation", founder.share);
    }
    AddLine(text, "colony", "", "gene_diversity", health.GetGeneDiversity());
    AddLine(text, "colony", "", "founder_genome_equivalents", health.GetFounderGenomeEquivalents());
    return text;
}
