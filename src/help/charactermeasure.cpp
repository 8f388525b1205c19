/*
 * Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point, capped at
 * INT_MAX.
 */
#include "help/charactermeasure.h"

#include <algorithm>
#include <climits>

int CCharacterMeasure::GetTextWidth(std::string_view text) const {
    const auto isLead = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    const auto count = std::count_if(text.begin(), text.end(), isLead);
    return static_cast<int>(std::min<std::ptrdiff_t>(count, INT_MAX));
}
