#pragma once

#include <QPixmap>

// A colour's swatch drawn small: its coat, hatched for a genotype that names no colour, and
// its eyes as a dot. Nothing for -1, no colour.
class CSwatchIcon {
public:
    static QPixmap Draw(int colour, int size);
};
