// Any bytes opened as a listing file: lines are never empty and hold no line feed, and what
// the listing saves reads back as the same lines.
#include "report/listing.h"
#include "report/listingreader.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
bool SameLines(const CListing& a, const CListing& b) {
    if (a.GetLineCount() != b.GetLineCount()) {
        return false;
    }
    for (int i = 0; i < a.GetLineCount(); ++i) {
        if (a.GetLine(i) != b.GetLine(i)) {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CListing listing;
    CListingReader::Read(in, listing);
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        const std::string_view line = listing.GetLine(i);
        if (line.empty() || line.find('\n') != std::string_view::npos) {
            std::abort();
        }
    }
    std::ostringstream saved;
    if (listing.WriteTo(saved) == 0) {
        std::istringstream again(saved.str());
        CListing reread;
        CListingReader::Read(again, reread);
        if (!SameLines(listing, reread)) {
            std::abort();
        }
    }
    return 0;
}
