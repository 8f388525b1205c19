#pragma once

#include <cstddef>
#include <span>

// Words of 64 bits that hold one bit for every pattern of the rows (matching tables them).
inline constexpr std::size_t kMatchWords = 1;
inline constexpr std::size_t kMatchWordBits = 64;

// One row of the built-in source table: pattern text, German name, English name (UTF-8).
struct ColourRow {
    const char* pattern;
    const char* germanName;
    const char* englishName;
};

// The 55 source rows in their binding order; the last two are the fall-back colours.
std::span<const ColourRow> GetColourRows();
