#pragma once

#include "register/csvrecord.h"

#include <string>
#include <string_view>

// Writes CSV records back as the reader read them: a field quoted where it was, or where it
// was edited and its text needs it, its quotes doubled; the record's own line end.
class CCsvWriter {
public:
    // Whether a field's text must be quoted to read back the same.
    static bool NeedsQuotes(std::string_view text, char separator);
    static void AppendField(std::string& out, const CsvField& field, char separator);
    static void AppendRecord(std::string& out, const CsvRecord& record, char separator);
};
