#pragma once

#include <string>
#include <vector>

// One field of a CSV record: its text with the quoting undone, and whether the file quoted it,
// which with the text gives back the field's bytes exactly.
struct CsvField {
    std::string text;
    bool quoted = false;
};

// One record as it stood in the file: its fields, the physical line it begins on and the
// bytes that ended it ("\r\n", "\n", or nothing at the end of the file).
struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 0;
    std::string end;
};
