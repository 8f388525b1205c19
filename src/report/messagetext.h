#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Pieces of one-line messages. A name or token from outside may hold anything: line feeds,
// control characters, bytes that are not UTF-8, megabytes; in a message it is shown on one
// line, readable and short.
class CMessageText {
public:
    static constexpr std::size_t kQuotedCharacters = 60;

    // The text in double quotes, cut after kQuotedCharacters characters with "…", with
    // control characters and bytes that are not UTF-8 written as escapes ("\n", "\x01").
    static std::string Quote(std::string_view text);
    // The text with control characters and bytes that are not UTF-8 escaped, so that it
    // stays one line; nothing is cut.
    static std::string OneLine(std::string_view text);
    // The length of the UTF-8 sequence at the front of text, with its character, or 0 when
    // it is not one: overlong forms, surrogates and values beyond U+10FFFF are not characters.
    static std::size_t SequenceLength(std::string_view text, char32_t& character);

private:
    // Appends at most limit characters of text; false when some were left out.
    static bool AppendEscaped(std::string_view text, std::size_t limit, std::string& out);
};
