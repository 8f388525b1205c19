#pragma once

#include "report/listing.h"

#include <QString>

#include <string>

// Where a command's listing goes: standard output as UTF-8 with LF, or a file saved as the
// program saves it.
class CListingOutput {
public:
    // False when standard output could not take the lines.
    static bool Print(const CListing& listing);
    // Prints the listing, or saves it when a file is named; the exit status, after a
    // one-line message on a failure or a replaced character.
    static int Deliver(const CListing& listing, const QString& outputFile);
    // A table: printed as it is, or saved as it is, atomically, to the file named.
    static int DeliverTable(const std::string& table, const QString& outputFile);
};
