#pragma once

#include <string>
#include <vector>

// One field of a CSV record: its text with the quoting undone, and whether the file quoted it,
// which with the text gives back the field's bytes exactly. An edited field is quoted as well
// where its text needs it; changed back, it is written as it was read.
struct CsvField {
    std::string text;
    bool quoted = false;
    bool edited = false;
};

// One record as it stood in the file: its fields, the physical line it begins on and the
// bytes that ended it ("\r\n", "\n", "\r", or nothing at the end of the file).
struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 0;
    std::string end;
};
