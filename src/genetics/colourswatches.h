#pragma once

#include <cstdint>
#include <span>

// The eyes of a colour, drawn as a dot on its swatch; the two fall-back colours name none.
enum class EyeColour { Black, Ruby, Pink, None };

// How a colour looks: its coat as sRGB 0xRRGGBB and its eyes; a hatched swatch stands for a
// genotype that names no colour.
struct ColourSwatch {
    std::uint32_t coat = 0;
    EyeColour eyes = EyeColour::None;
    bool hatched = false;
};

// One swatch a colour index of the colour table, in its order.
std::span<const ColourSwatch> GetColourSwatches();
