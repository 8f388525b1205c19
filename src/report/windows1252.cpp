#include "report/windows1252.h"

#include <array>

namespace {
// The characters of bytes 0x80 to 0x9F; the five unassigned bytes stand for themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 character at pos and moves pos past it; kInvalid for a malformed byte,
// of which one byte is consumed.
char32_t Decode(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return kInvalid;
    }
    const std::size_t start = pos;
    for (int i = 0; i < length; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            pos = start;
            return kInvalid;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        pos = start;
        return kInvalid;
    }
    return code;
}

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
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const int byte = ByteOf(Decode(utf8, pos));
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
