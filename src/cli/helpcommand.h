#pragma once

#include <QStringList>

// tamrik-cli help [--width N] [FILE]: the help text (FILE, else "Help.txt" of the application
// directory) word-wrapped to N characters, else to the terminal's width, else to 80.
class CHelpCommand {
public:
    int Run(const QStringList& arguments);
};
