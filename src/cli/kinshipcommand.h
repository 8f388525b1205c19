#pragma once

#include <QStringList>

// tamrik-cli kinship FILE ...: the genetic health of a register's living colony from its
// pedigree. A listing, or with --tsv a table for scripts.
class CKinshipCommand {
public:
    int Run(const QStringList& arguments);
};
