/*
 * Decodes UTF-8 strictly: the lead byte sets the length, the smallest value allowed for it and the
 * first bits, and the finished value is checked last. FirstInvalid walks a text by these lengths.
 */
#include "report/utf8.h"

// The text must hold at least one byte. After a result of 0, character may hold a partial value.
std::size_t CUtf8::SequenceLength(std::string_view text, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        character = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        character = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        character = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Six more bits per byte: C3 A9 starts as 3 and becomes 0xC0 | 0x29 = 0xE9.
        character = (character << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // C0 80 decodes to 0, below the minimum of 0x80, and is refused as overlong.
    return character < minimum || surrogate || character > 0x10FFFF ? 0 : length;
}

std::size_t CUtf8::FirstInvalid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t character = 0;
        const std::size_t length = SequenceLength(text.substr(at), character);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}
