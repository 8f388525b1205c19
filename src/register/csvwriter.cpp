/*
 * Turns parsed records back into bytes: a record's fields are joined by the separator and closed
 * by its own line end, a quoted field with its inner quotes doubled.
 */
#include "register/csvwriter.h"

bool CCsvWriter::NeedsQuotes(std::string_view text, char separator) {
    // A leading quote would open a quoted field; a CR could end the record.
    const char special[] = {separator, '"', '\r', '\n'};
    return text.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos;
}

void CCsvWriter::AppendField(std::string& out, const CsvField& field, char separator) {
    if (!field.quoted && !(field.Changed() && NeedsQuotes(field.text, separator))) {
        out += field.text;
        return;
    }
    out += '"';
    for (const char c : field.text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void CCsvWriter::AppendRecord(std::string& out, const CsvRecord& record, char separator) {
    // Fields past the given count are dropped from the end alone: with 3 given and 5 held, an
    // empty fifth goes, but a filled fifth keeps an empty fourth.
    std::size_t written = record.fields.size();
    while (written > record.given && record.fields[written - 1].text.empty()) {
        --written;
    }
    for (std::size_t i = 0; i < written; ++i) {
        if (i > 0) {
            out += separator;
        }
        AppendField(out, record.fields[i], separator);
    }
    out += record.end;
}
