#pragma once

#include "help/textmeasure.h"

// Every character one unit wide: the code points of the UTF-8 text, not its bytes.
class CCharacterMeasure : public CTextMeasure {
public:
    int GetTextWidth(std::string_view text) const override;
};
