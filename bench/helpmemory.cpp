// tamrik_help_memory FILE [WIDTH]: reads FILE into the listing as the window does, wrapped to
// WIDTH characters (80), and prints the lines held and the peak resident memory (VmHWM).
#include "help/charactermeasure.h"
#include "help/helptext.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
std::string PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return line.substr(line.find_first_not_of(" \t", 6));
        }
    }
    return "unknown";
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamrik_help_memory FILE [WIDTH]\n");
        return 2;
    }
    const int width = argc > 2 ? std::atoi(argv[2]) : 80;
    const CCharacterMeasure measure;
    CListing listing;
    CHelpText reader(listing, measure);
    std::string message;
    const bool read = reader.ReadTextFile(argv[1], "cannot open", kHelpTabWidth, width, message);
    std::printf("%s: %d lines, peak memory %s%s%s\n", argv[1], listing.GetLineCount(),
                PeakMemory().c_str(), read ? "" : ", ", message.c_str());
    return read ? 0 : 1;
}
