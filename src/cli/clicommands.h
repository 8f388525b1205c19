#pragma once

#include <QStringList>

// Parses the command line of tamrik-cli and runs one command on a fresh set of objects.
// Results go to standard output, one-line messages to standard error; bad input exits 2.
class CCliCommands {
public:
    int Run(const QStringList& arguments);
};
