#pragma once

#include <QStringList>

// tamrik-cli cross PARENT1 PARENT2 [--lang de|en] [-o FILE]: the result listing of a cross,
// calculated as the program calculates it, on standard output or saved to FILE.
class CCrossCommand {
public:
    int Run(const QStringList& arguments);
};
