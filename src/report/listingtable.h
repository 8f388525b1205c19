#pragma once

#include "report/listing.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Columns of text in a listing, each as wide as its widest cell in characters, two blanks
// between them; the last column is not padded.
class CListingTable {
public:
    explicit CListingTable(std::vector<std::string> heads);

    void AddRow(std::vector<std::string> cells);
    // A column at least this many characters wide, for the cells it may hold another time.
    void SetLeast(std::size_t column, std::size_t characters);
    void Write(CListing& listing, std::string_view indent) const;

    // Characters a UTF-8 text takes: continuation bytes take none.
    static std::size_t Characters(std::string_view text);

private:
    std::vector<std::vector<std::string>> m_rows; // the heads first
    std::vector<std::size_t> m_widths;
};
