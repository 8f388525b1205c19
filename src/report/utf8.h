#pragma once

#include <cstddef>
#include <string_view>

// Reading UTF-8 text one character at a time, strictly: saved listings, messages and
// command-line arguments all meet bytes that are not UTF-8.
class CUtf8 {
public:
    // What a file of UTF-8 text may start with to say so.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // The length of the UTF-8 sequence at the front of text, with its character, or 0 when
    // it is not one: overlong forms, surrogates and values beyond U+10FFFF are not characters.
    static std::size_t SequenceLength(std::string_view text, char32_t& character);
    // The offset of the first byte that does not begin a character, or npos for UTF-8 text.
    static std::size_t FirstInvalid(std::string_view text);
};
