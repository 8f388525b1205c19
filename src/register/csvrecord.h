#pragma once

#include <string>
#include <vector>

// One field of a CSV record: its text with the quoting undone, and whether the file quoted it,
// which with the text gives back the field's bytes exactly. An edited field is quoted as well
// where its text needs it; changed back to the text it was read with, it is written as read.
struct CsvField {
    std::string text;
    bool quoted = false;
    bool edited = false; // since reading; read then holds the text as read
    std::string read;

    // A field that the file did not have.
    static CsvField New(std::string text) {
        CsvField field;
        field.text = std::move(text);
        field.edited = true;
        return field;
    }
    bool Changed() const { return edited && text != read; }
};

// One record as it stood in the file: its fields, the physical line it begins on, the bytes
// that ended it ("\r\n", "\n", "\r", or nothing at the end of the file) and how many fields
// the file gave it: fields after those are written only while one of them holds a value.
struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 0;
    std::string end;
    std::size_t given = 0;
};
