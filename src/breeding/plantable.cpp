/*
 * Turns pairings into tab-separated text with one figure per line. The three writers start from
 * the colony table's heading and append through AddLine, which fixes the fields and their order:
 * section, sire, dam, item, fraction, decimal. The section word, such as "next" or "litter", tells
 * a script what the figure is, and a field without a value stays empty so that the later ones keep
 * their places.
 */
#include "breeding/plantable.h"

#include "inference/fractiontext.h"
#include "pedigree/colonytable.h"

namespace {
constexpr int kDecimals = 4;

void AddLine(std::string& text, std::string_view section, const CRegister& colony, int sire,
             int dam, std::string_view item, const mpq_class& probability,
             bool approximate = false) {
    for (const std::string_view field : {section, std::string_view(colony.GetId(sire)),
                                         std::string_view(colony.GetId(dam)), item}) {
        text += field;
        text += '\t';
    }
    // The fraction field stays empty for an approximate value and for an exact one that is not
    // short. An exact 1/4 ends the line with 1/4, a tab and 0.2500; an approximate one with an
    // empty field, a tab and 0.2500.
    if (!approximate && CFractionText::IsShort(probability)) {
        text += CFractionText::Fraction(probability);
    }
    text += '\t';
    text += CFractionText::Decimal(probability, kDecimals);
    text += '\n';
}
} // namespace

std::string CPlanTable::WritePair(const CRegister& colony, const CColourTable& colours,
                                  Language language, int sire, int dam,
                                  const std::vector<ItemProbability>& next,
                                  const mpq_class& inbreeding) {
    std::string text = CColonyTable::Heading("sire\tdam");
    for (const ItemProbability& colour : next) {
        AddLine(text, "next", colony, sire, dam, colours.GetColour(colour.item).names[language],
                colour.probability, colour.approximate);
    }
    AddLine(text, "inbreeding", colony, sire, dam, "", inbreeding);
    return text;
}

std::string CPlanTable::WriteRanking(const CRegister& colony, const CColourTable& colours,
                                     Language language, std::span<const int> targets, int litter,
                                     std::span<const PlannedPair> ranked) {
    std::string text = CColonyTable::Heading("sire\tdam");
    std::string name;
    for (const int colour : targets) {
        name += (name.empty() ? "" : " | ") + colours.GetColour(colour).names[language];
    }
    for (const PlannedPair& pair : ranked) {
        AddLine(text, "target", colony, pair.sire, pair.dam, name, pair.probability,
                pair.approximate);
        AddLine(text, "litter", colony, pair.sire, pair.dam, std::to_string(litter), pair.litter,
                pair.approximate);
        // Inbreeding and diversity pass no approximate flag, so they may show a fraction even
        // where the pair's chances are approximate.
        AddLine(text, "inbreeding", colony, pair.sire, pair.dam, "", pair.inbreeding);
        AddLine(text, "diversity", colony, pair.sire, pair.dam, "", pair.diversity);
    }
    return text;
}

std::string CPlanTable::WriteDiversity(const CRegister& colony,
                                       std::span<const PlannedPair> ranked) {
    std::string text = CColonyTable::Heading("sire\tdam");
    for (const PlannedPair& pair : ranked) {
        AddLine(text, "diversity", colony, pair.sire, pair.dam, "", pair.diversity);
        AddLine(text, "inbreeding", colony, pair.sire, pair.dam, "", pair.inbreeding);
    }
    return text;
}
