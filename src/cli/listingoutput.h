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
    // Prints the listing, or saves it in the form given when a file is named (a device or
    // FIFO takes it as it is); the exit status, after a one-line message on a failure or a
    // replaced character. A listing of a colony holds ids of any script, which are never lost.
    static int Deliver(const CListing& listing, const QString& outputFile,
                       CListing::Form form = CListing::Form::AnyScript);
    // A table: printed as it is, or saved as it is, atomically, to the file named.
    static int DeliverTable(const std::string& table, const QString& outputFile);
};
