#pragma once

#include <QStringList>

// tamrik-cli colours [--lang de|en] [--ui de|en] [-o FILE]: the whole colour list, headings
// in the --ui language, colour names in the --lang language, on standard output or saved.
class CColoursCommand {
public:
    int Run(const QStringList& arguments);
};
