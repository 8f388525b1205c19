/*
 * Converts between UTF-8 and Windows-1252 through one table for bytes 0x80 to 0x9F; the other
 * bytes equal their code points. Encoding searches the table by character, decoding indexes it by
 * byte.
 */
#include "report/windows1252.h"

#include "report/utf8.h"

#include <algorithm>
#include <array>

namespace {
// The characters of bytes 0x80 to 0x9F; the five unassigned bytes stand for themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives -1 for a character without a byte. U+20AC is found at index 0 and becomes 0x80; U+0081 is
// found at index 1 and keeps its value.
int ByteOf(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<int>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}
} // namespace

int CWindows1252::Encode(std::string_view utf8, std::string& out) {
    int replaced = 0;
    while (!utf8.empty()) {
        char32_t code = 0;
        const std::size_t length = CUtf8::SequenceLength(utf8, code);
        // A malformed byte is one character that has no byte.
        const int byte = length == 0 ? -1 : ByteOf(code);
        // At least one byte must go, or a malformed one would keep the loop running forever.
        utf8.remove_prefix(std::max<std::size_t>(length, 1));
        if (byte < 0) {
            out += '?';
            ++replaced;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return replaced;
}

char32_t CWindows1252::ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80U] : char32_t{byte};
}

// Three bytes are enough, as the largest character in the table is U+2122. Byte 0x80 is U+20AC and
// becomes E2 82 AC.
void CWindows1252::AppendAsUtf8(unsigned char byte, std::string& text) {
    const char32_t code = ToUnicode(byte);
    const auto put = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}
