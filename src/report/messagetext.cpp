/*
 * Turns arbitrary bytes into message text through one loop, which takes a character at a time from
 * CUtf8 and either copies it or writes an escape. The public methods differ only in the limit, the
 * controls kept and what they add around the result. A limit of text.size() cuts nothing, since
 * each character takes at least one byte.
 */
#include "report/messagetext.h"

#include "report/utf8.h"

namespace {
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

void AppendHex(std::string& out, unsigned int value, int digits, std::string_view prefix) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += prefix;
    // Highest digit first: 0x2028 in four digits is shifted by 12, 8, 4 and 0.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

} // namespace

bool CMessageText::AppendEscaped(std::string_view text, std::size_t limit, std::string& out,
                                 std::string_view kept) {
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested only while text remains, so a text of exactly limit characters counts as whole.
        // An escape counts as one character, however wide it is written.
        if (characters == limit) {
            return false;
        }
        ++characters;
        char32_t character = 0;
        const std::size_t length = CUtf8::SequenceLength(text, character);
        if (length == 0) {
            // Only one byte is consumed, so the bytes C3 41 give an escape for C3 and then a plain
            // "A".
            AppendHex(out, static_cast<unsigned char>(text[0]), 2, "\\x");
            text.remove_prefix(1);
            continue;
        }
        // Tested before the escapes, so that kept overrides them. Without the ASCII check the cast
        // would turn U+010A into a line feed.
        if (character < 0x80 && kept.find(static_cast<char>(character)) != std::string_view::npos) {
            out += static_cast<char>(character);
        } else if (character == '\n') {
            out += "\\n";
        } else if (character == '\r') {
            out += "\\r";
        } else if (character == '\t') {
            out += "\\t";
        } else if (character < 0x20 || character == 0x7F) {
            AppendHex(out, static_cast<unsigned int>(character), 2, "\\x");
        } else if ((character >= 0x80 && character < 0xA0) || character == 0x2028 ||
                   character == 0x2029) {
            // C1 controls and the Unicode line and paragraph separators break lines too.
            AppendHex(out, static_cast<unsigned int>(character), 4, "\\u");
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string CMessageText::Quote(std::string_view text) {
    return '"' + Excerpt(text) + '"';
}

std::string CMessageText::Excerpt(std::string_view text) {
    std::string out;
    if (!AppendEscaped(text, kQuotedCharacters, out)) {
        out += kEllipsis;
    }
    return out;
}

std::string CMessageText::OneLine(std::string_view text) {
    std::string out;
    AppendEscaped(text, text.size(), out);
    return out;
}

std::string CMessageText::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, text.size(), out, "\t\n");
    return out;
}
