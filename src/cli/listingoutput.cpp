#include "cli/listingoutput.h"

#include <cstdio>

bool CListingOutput::Print(const CListing& listing) {
    std::string text;
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        text += listing.GetLine(i);
        text += '\n';
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}
