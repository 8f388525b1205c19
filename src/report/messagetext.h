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
    // The same without the quotes, for a message that quotes in its own way.
    static std::string Excerpt(std::string_view text);
    // The text with control characters and bytes that are not UTF-8 escaped, so that it
    // stays one line; nothing is cut.
    static std::string OneLine(std::string_view text);
    // The same with its tabs and line feeds kept, for lines and tables printed on a terminal,
    // which a control character from a file could command.
    static std::string Printable(std::string_view text);

private:
    // Appends at most limit characters of text, the controls among kept as they are; false
    // when some were left out.
    static bool AppendEscaped(std::string_view text, std::size_t limit, std::string& out,
                              std::string_view kept = {});
};
