#pragma once

#include <QStringList>

// tamrik-cli plan FILE SIRE DAM ...: the colours of a young of two animals of a register and
// its coefficient of inbreeding; tamrik-cli plan FILE --target COLOUR ...: candidate pairs
// ranked by the chance of the colour. A listing, or with --tsv a table for scripts.
class CPlanCommand {
public:
    int Run(const QStringList& arguments);
};
