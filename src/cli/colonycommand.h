#pragma once

#include <QStringList>

// tamrik-cli colony FILE [ID...] [--lang de|en] [--tsv] [-o FILE]: what every animal of a
// register (or those named) carries, given everything recorded, exactly; a listing, or with
// --tsv a table for scripts.
class CColonyCommand {
public:
    int Run(const QStringList& arguments);
};
