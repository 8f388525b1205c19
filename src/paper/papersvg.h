#pragma once

#include <QByteArray>

class CPaperLayout;

// A paper's layout as an SVG picture of the page: every text a text element (ids and colour
// names stay searchable), the boxes, lines and swatches as shapes.
class CPaperSvg {
public:
    static QByteArray Write(const CPaperLayout& layout);
};
