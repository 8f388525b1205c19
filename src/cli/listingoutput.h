#pragma once

#include "report/listing.h"

// The listing's lines on standard output, as UTF-8, each followed by LF.
class CListingOutput {
public:
    // False when standard output could not take them.
    static bool Print(const CListing& listing);
};
