#pragma once

#include <QStringList>

// tamrik-cli testmate FILE ID ...: for each recessive allele an animal of a register may
// carry, the mates with which it takes the fewest young to see it, and what young without it
// leave. A listing, or with --tsv a table for scripts.
class CTestMateCommand {
public:
    int Run(const QStringList& arguments);
};
