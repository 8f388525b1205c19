#pragma once

#include "report/listing.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

// Reads a text file into a listing, the way a saved listing reads back: Windows-1252 bytes, or
// UTF-8 after a byte-order mark (a byte of no character read as U+FFFD), lines ended by CR LF or
// LF, a tab as four blanks, an empty line as " ", and a last line without a line feed kept.
class CListingReader {
public:
    static constexpr int kTabWidth = 4;
    // Longer input is refused, so that input without end (a file that keeps growing) cannot
    // fill the memory.
    static constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

    // Appends the lines of the bytes in in to listing; false, after the lines of the first
    // kMaxFileSize bytes, when there are more.
    static bool Read(std::istream& in, CListing& listing);
    // The file's lines in listing, replacing what it held; false with an errno-style code
    // and a one-line message when the file could not be read, and then listing unchanged.
    // Only a regular file is read: a FIFO or a device is refused before it is opened.
    static bool ReadFile(const std::filesystem::path& path, CListing& listing, int& errorNumber,
                         std::string& message);
};
