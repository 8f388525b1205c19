#include "genetics/colourswatches.h"

#include <array>

namespace {
// The coats are a reading of each colour's name and of the common breed descriptions of
// gerbil colours (no measured pelts): ticked agoutis a shade darker than their self
// counterparts, the fox colours clear, the pp and c(h)c(h) colours with ruby eyes, the pink-eyed
// white alone with pink ones. A colour that the descriptions leave open ("?") is drawn near
// the known colour it is named after.
constexpr std::array<ColourSwatch, 44> kSwatches = {{
    {0xF1E4CC, EyeColour::Black},      // Schimmel: cream-white body, golden points
    {0xFAFAF6, EyeColour::Black},      // Black Eyed White
    {0xEEDCC4, EyeColour::Ruby},       // Red Eyed Schimmel
    {0xFFFFFF, EyeColour::Pink},       // Pink Eyed White
    {0xF4F4F0, EyeColour::Ruby},       // Dark Tailed White
    {0xA0703A, EyeColour::Black},      // Golden Agouti: warm golden brown, ticked
    {0x8A857B, EyeColour::Black},      // Grey Agouti: grey ticked, ivory base
    {0xE0944E, EyeColour::Ruby},       // Argente Golden: orange-fawn
    {0xEDE0BC, EyeColour::Ruby},       // Ivory Cream
    {0xD69A42, EyeColour::Black},      // Dark Eyed Honey: honey orange
    {0xEFB55C, EyeColour::Ruby},       // Yellow Fox: clear yellow-orange
    {0xF3EEE2, EyeColour::Black},      // Polar Fox: white with a cream flush
    {0xF3BD88, EyeColour::Ruby},       // Apricot
    {0xDFAE74, EyeColour::Ruby},       // Topaz: golden fawn
    {0xF1C995, EyeColour::Ruby},       // Argente Cream: pale orange cream
    {0xF6EED8, EyeColour::Ruby},       // Ivory Cream, Light
    {0xB78F64, EyeColour::Black},      // Colourpoint Agouti: light agouti, dark points
    {0xCFC7B8, EyeColour::Black},      // Pearl: pale silvery grey, ticked
    {0xCDAC84, EyeColour::Black},      // Light Colourpoint Agouti
    {0x1E1C1B, EyeColour::Black},      // Black
    {0x4B5157, EyeColour::Black},      // Slate: dark blue-grey
    {0xA4989F, EyeColour::Ruby},       // Lilac: dove-grey with a pink cast
    {0xFBF5E9, EyeColour::Ruby},       // Ruby Eyed White
    {0x6B4430, EyeColour::Black},      // Nutmeg: dark red-brown, ticked
    {0xC6643A, EyeColour::Ruby},       // Argente Nutmeg: rich red-orange
    {0xB5AC9C, EyeColour::Black},      // Silver Nutmeg: grey over cream, ticked
    {0x9799AE, EyeColour::Ruby},       // Sapphire: blue-grey between Lilac and Dove
    {0xC6BBBD, EyeColour::Ruby},       // Dove: pale dove-grey
    {0x4A3326, EyeColour::Black},      // Burmese: dark sepia, darker points
    {0x5D5650, EyeColour::Black},      // Colourpoint Slate: sable-grey
    {0xD6C2A2, EyeColour::Black},      // Siamese: ivory body, dark points
    {0xCFA150, EyeColour::Black},      // ? Dark Eyed Honey
    {0xC69664, EyeColour::Black},      // ? Colourpoint Sooty Fawn
    {0xDCB68A, EyeColour::Black},      // ? Light Colourpoint Sooty Fawn
    {0xF3E9C4, EyeColour::Ruby},       // ? between Ivory Cream and its light form
    {0xF4CC8E, EyeColour::Ruby},       // ? Light Yellow Fox
    {0xEEE8DA, EyeColour::Black},      // ? Polar Fox
    {0x7A5238, EyeColour::Black},      // ? Nutmeg
    {0x8D6B53, EyeColour::Black},      // ? Colourpoint Nutmeg
    {0xA88A70, EyeColour::Black},      // ? Light Colourpoint Nutmeg
    {0xD8895C, EyeColour::Ruby},       // ? Light Argente Nutmeg
    {0xBDB5A5, EyeColour::Black},      // ? Silver Nutmeg
    {0xA0A0A0, EyeColour::None, true}, // undefined colour: hatched grey
    {0x707070, EyeColour::None},       // unknown colour: plain grey
}};
} // namespace

std::span<const ColourSwatch> GetColourSwatches() {
    return kSwatches;
}
