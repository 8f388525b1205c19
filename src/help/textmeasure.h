#pragma once

#include <string_view>

// How wide a text is in the unit of the available width: pixels of the screen font in the
// window, characters on the command line.
class CTextMeasure {
public:
    virtual ~CTextMeasure() = default;

    // The width of the UTF-8 text.
    virtual int GetTextWidth(std::string_view text) const = 0;
};
