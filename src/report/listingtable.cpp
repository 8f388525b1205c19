/*
 * Lays out rows of text as aligned columns: each row widens its columns as it arrives, and Write
 * pads with the widths reached by then, so rows and least widths belong before it.
 */
#include "report/listingtable.h"

#include <algorithm>

namespace {
constexpr std::size_t kGap = 2;
} // namespace

CListingTable::CListingTable(std::vector<std::string> heads) : m_widths(heads.size(), 0) {
    AddRow(std::move(heads));
}

std::size_t CListingTable::Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

void CListingTable::AddRow(std::vector<std::string> cells) {
    // A short row gains empty cells and a long one loses its surplus, so column stays a valid
    // index into m_widths.
    cells.resize(m_widths.size());
    for (std::size_t column = 0; column < cells.size(); ++column) {
        m_widths[column] = std::max(m_widths[column], Characters(cells[column]));
    }
    m_rows.push_back(std::move(cells));
}

void CListingTable::SetLeast(std::size_t column, std::size_t characters) {
    m_widths[column] = std::max(m_widths[column], characters);
}

void CListingTable::Write(CListing& listing, std::string_view indent) const {
    for (const std::vector<std::string>& row : m_rows) {
        std::string line(indent);
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            if (column + 1 < row.size()) {
                // AddRow made the width at least the cell's count, so this cannot wrap: "abc" in a
                // column of 5 gets 5 + 2 - 3 = 4 blanks.
                line.append(m_widths[column] + kGap - Characters(row[column]), ' ');
            }
        }
        listing.AddLine(line);
    }
}
