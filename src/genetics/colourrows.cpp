/*
 * Holds the built-in colour definitions as constant text and hands them out as one read-only view.
 * CColourTable's constructor parses each pattern, joins rows with the same German name into one
 * colour and tries the colours in the order of their first rows, so position decides which name a
 * genotype gets when several patterns fit. The swatches run parallel to the resulting colours: the
 * 55 rows join to 44 colours, one for each swatch, and a row that adds, removes or moves a colour
 * needs the same change there.
 */
#include "genetics/colourrows.h"

#include <array>

namespace {
// Specific patterns have to stand before the wider ones that cover them: AA CC ee GG PP meets both
// "A- CC ee G- P-" and "A- C- ee G- P-", and gets the plain name only because that row comes
// first. A further pattern for a colour must repeat its German name exactly, or it becomes a
// colour of its own. A leading "?" or "? [" in a name sets the colour's category, so both
// languages need the same prefix. The last two rows must stay last, undefined before unknown,
// since their indexes are counted from the end.
constexpr std::array<ColourRow, 55> kRows = {{
    {"-- C- e[f]e[f] G- P-", "Schimmel", "Schimmel"},
    {"-- CC e[f]e[f] gg PP", "Schwarzaugen-Weiß", "Black Eyed White (BEW)"},
    {"-- CC e[f]e[f] G- pp", "Rotaugen-Schimmel", "Red Eyed Schimmel"},
    {"-- c[b]c[b] ee gg PP", "Schwarzaugen-Weiß", "Black Eyed White (BEW)"},
    {"-- c[b]c[b] e[f]e[f] -- PP", "Schwarzaugen-Weiß", "Black Eyed White (BEW)"},
    {"-- c[b]c[b] -- -- pp", "Rotaugen-Weiß [hellrote Augen]", "Pink Eyed White (PEW)"},
    {"-- c[b]c[h] -- -- pp", "Rotaugen-Weiß [hellrote Augen]", "Pink Eyed White (PEW)"},
    {"-- c[h]c[h] -- -- pp", "Rotaugen-Weiß [hellrote Augen]", "Pink Eyed White (PEW)"},
    {"-- c[h]c[h] E- -- P-", "Hermelin [rote Augen]", "Dark Tailed White (DTW)"},
    {"A- C- E- G- P-", "Wildagouti", "Golden Agouti"},
    {"A- C- E- gg P-", "Silberagouti", "Grey Agouti"},
    {"A- CC E- G- pp", "Gold", "Argente Golden"},
    {"A- CC E- gg pp", "Elfenbein", "Ivory Cream"},
    {"A- CC ee G- P-", "Algierfuchs", "Dark Eyed Honey (DEH)"},
    {"A- CC ee G- pp", "Goldfuchs", "Yellow Fox"},
    {"A- CC ee gg P-", "Polarfuchs", "Polar Fox"},
    {"A- CC ee gg pp", "Apricot", "Apricot"},
    {"A- CC ee[f] G- P-", "Algierfuchs", "Dark Eyed Honey (DEH)"},
    {"A- CC ee[f] G- pp", "Goldfuchs", "Yellow Fox"},
    {"A- Cc[b] E- G- pp", "Topas", "Topaz"},
    {"A- Cc[h] E- G- pp", "Gold, hell", "Argente Cream"},
    {"A- Cc[h] E- gg pp", "Elfenbein, hell", "Ivory Cream, Light"},
    {"A- c[b]c[b] E- G- P-", "Colourpoint-Agouti", "Colourpoint Agouti"},
    {"A- c[b]c[b] E- gg P-", "Colourpoint-Silberagouti", "Pearl"},
    {"A- c[b]c[h] E- G- P-", "Colourpoint-Agouti, hell", "Light Colourpoint Agouti"},
    {"aa C- E- G- P-", "Schwarz", "Black"},
    {"aa C- E- gg P-", "Anthrazit", "Slate"},
    {"aa CC E- G- pp", "Platin", "Lilac"},
    {"aa CC E- gg pp", "Altweiß [rubinrote Augen]", "Ruby Eyed White (REW)"},
    {"aa CC ee G- P-", "Kohlfuchs", "Nutmeg"},
    {"aa CC ee G- pp", "Rotfuchs", "Argente Nutmeg"},
    {"aa CC ee gg P-", "Blaufuchs", "Silver Nutmeg"},
    {"aa CC ee gg pp", "Altweiß [rubinrote Augen]", "Ruby Eyed White (REW)"},
    {"aa CC ee[f] G- P-", "Kohlfuchs", "Nutmeg"},
    {"aa CC ee[f] G- pp", "Rotfuchs", "Argente Nutmeg"},
    {"aa Cc[b] E- G- pp", "Saphir [zwischen Platin und Platin, hell]",
     "Sapphire [in between Lilac and Dove]"},
    {"aa Cc[b] E- gg pp", "Altweiß [rubinrote Augen]", "Ruby Eyed White (REW)"},
    {"aa Cc[h] E- G- pp", "Platin, hell", "Dove"},
    {"aa Cc[h] E- gg pp", "Altweiß [rubinrote Augen]", "Ruby Eyed White (REW)"},
    {"aa c[b]c[b] E- G- P-", "Marder / Burma", "Burmese"},
    {"aa c[b]c[b] E- gg P-", "Zobel", "Colourpoint Slate"},
    {"aa c[b]c[h] E- G- P-", "Siam / Marder, hell", "Siamese"},
    {"A- C- ee G- P-", "? Algierfuchs", "? Dark Eyed Honey (DEH)"},
    {"A- c[b]c[b] ee G- PP", "? [Colourpoint-Algierfuchs]", "? [Colourpoint Sooty Fawn]"},
    {"A- c[b]c[h] ee G- PP", "? [Colourpoint-Algierfuchs, hell]",
     "? [Light Colourpoint Sooty Fawn]"},
    {"A- Cc[b] E- gg pp", "? [zwischen Elfenbein und Elfenbein, hell]",
     "? [in between Ivory Cream and Light Ivory Cream]"},
    {"A- Cc[h] ee G- pp", "? [Goldfuchs, hell]", "? [Light Yellow Fox]"},
    {"A- C- ee gg P-", "? Polarfuchs", "? Polar Fox"},
    {"aa C- ee G- P-", "? Kohlfuchs", "? Nutmeg"},
    {"aa c[b]c[b] ee G- P-", "? [Colourpoint-Kohlfuchs]", "? [Colourpoint Nutmeg]"},
    {"aa c[b]c[h] ee G- P-", "? [Colourpoint-Kohlfuchs, hell]", "? [Light Colourpoint Nutmeg]"},
    {"aa Cc[h] ee G- pp", "? [Rotfuchs, hell]", "? [Light Argente Nutmeg]"},
    {"aa C- ee gg P-", "? Blaufuchs", "? Silver Nutmeg"},
    {"-- -- -- -- -- -- --", "undefinierte Farbe", "undefined colour"},
    {"-- -- -- -- -- -- --", "unbekannte Farbe", "unknown colour"},
}};
// Matching adds two bits that tell a determined genotype.
static_assert(kRows.size() + 2 <= kMatchWordBits * kMatchWords,
              "the patterns outgrow the matching words");
} // namespace

// The view refers to a constant with static storage, so it and the literals it points to stay
// valid for the whole run and callers need not copy them.
std::span<const ColourRow> GetColourRows() {
    return kRows;
}
