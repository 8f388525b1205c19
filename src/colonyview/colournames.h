#pragma once

#include <QComboBox>
#include <QString>

#include <vector>

class CColourTable;

// A colour's name in the output language and its index.
struct NamedColour {
    QString name;
    int colour = 0;
};

// The colours an animal may be recorded as, in alphabetical order, for the boxes that offer
// them.
class CColourNames {
public:
    // Sorted case-insensitively as the locale does; "undefined colour" left out.
    static std::vector<NamedColour> Sorted(const CColourTable& colours);
    // The names, each with its swatch, added to the box; with namedFirst, the colours the
    // table only supposes ("? ...") after the named ones.
    static void AddTo(QComboBox& combo, const CColourTable& colours, bool namedFirst = false);
};
