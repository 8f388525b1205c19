#pragma once

#include <string>
#include <string_view>

// The one-byte code page of saved listings. Text inside the program is UTF-8.
class CWindows1252 {
public:
    // Appends the Windows-1252 form of the UTF-8 text to out. A character without one (or a
    // byte that is not valid UTF-8) becomes "?"; the result is how many were replaced.
    static int Encode(std::string_view utf8, std::string& out);
    // The character of a byte read from a file.
    static char32_t ToUnicode(unsigned char byte);
    // Appends the UTF-8 form of the byte's character to text.
    static void AppendAsUtf8(unsigned char byte, std::string& text);
};
