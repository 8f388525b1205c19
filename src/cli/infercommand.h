#pragma once

#include <QStringList>

// tamrik-cli infer PARENT1 PARENT2 [YOUNG...] [--lang de|en] [--tsv] [-o FILE]: what the two
// parents carry and what their next young will look like, worked out exactly from the colours
// of the young seen; a listing, or with --tsv a table for scripts.
class CInferCommand {
public:
    int Run(const QStringList& arguments);
};
