#pragma once

#include "register/csvrecord.h"
#include "register/registerproblem.h"

#include <cstddef>
#include <string_view>

// What the reader found wrong: the physical line, the field's place in its record (from 0)
// and why (an unclosed quote or text after the closing one).
struct CsvError {
    int line = 0;
    int field = 0;
    RegisterProblem problem = RegisterProblem::UnclosedQuote;
};

// Reads CSV records as spreadsheets write them: fields parted by one separator, a field in
// double quotes may hold the separator, line ends and doubled quotes; records end with
// CR LF, LF or CR alone (as old spreadsheets write). A quote inside an unquoted field is taken
// as it stands.
class CCsvReader {
public:
    CCsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // The semicolon when the first record holds one and no comma outside its quotes (as a
    // German spreadsheet writes it), else the comma.
    static char SeparatorOf(std::string_view text);
    // The line ends in a text: CR LF, LF and CR alone each end one.
    static int CountLineEnds(std::string_view text);

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Reads the next record; false with the error when it is malformed. Not called at the end.
    bool ReadRecord(CsvRecord& record, CsvError& error);

private:
    bool ReadQuoted(CsvField& field, int place, CsvError& error);
    void ReadUnquoted(CsvField& field);

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    int m_line = 1;
};
