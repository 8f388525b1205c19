#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names as people write them, compared without case and blanks: a header's column names and
// colour names. A name is folded to its characters in lower case with the blanks (and, where
// asked, the hyphens) left out; two folded names are as far apart as the slips that make one
// of the other: a character inserted, deleted or replaced, or two changing places.
class CFoldedName {
public:
    // Letters A-Z and the capitals of Latin-1 (Ä, Ö, Ü, ...) in lower case; text that is not
    // UTF-8 is folded byte by byte.
    static std::u32string Fold(std::string_view name, bool dropHyphens = false);
    // The edit distance of two folded names, by characters.
    static std::size_t Distance(std::u32string_view a, std::u32string_view b);
};
