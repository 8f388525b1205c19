/*
 * Lists the recordable colours by name and fills combo boxes with them, each entry carrying its
 * colour index.
 */
#include "colonyview/colournames.h"

#include "colonyview/swatchicon.h"
#include "genetics/colourtable.h"

#include <QCollator>

#include <algorithm>

namespace {
constexpr int kSwatchSize = 14;
} // namespace

std::vector<NamedColour> CColourNames::Sorted(const CColourTable& colours) {
    std::vector<NamedColour> names;
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        // Indices keep their gaps: the entry's place in the list is not its colour.
        if (colour != colours.GetUndefinedColour()) {
            names.push_back({QString::fromStdString(colours.GetColourName(colour)), colour});
        }
    }
    // Sorted here: the box's own alphabetical insertion keeps no order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names that compare equal stay in the order of their indices.
    std::stable_sort(names.begin(), names.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return names;
}

void CColourNames::AddTo(QComboBox& combo, const CColourTable& colours, bool namedFirst) {
    std::vector<NamedColour> names = Sorted(colours);
    if (namedFirst) {
        // A stable partition keeps the alphabetical order within both parts.
        std::stable_partition(names.begin(), names.end(),
                              [](const NamedColour& named) { return !named.name.startsWith('?'); });
    }
    for (const NamedColour& named : names) {
        // The index goes in as item data, since positions in the box differ from it.
        combo.addItem(QIcon(CSwatchIcon::Draw(named.colour, kSwatchSize)), named.name,
                      named.colour);
    }
}
