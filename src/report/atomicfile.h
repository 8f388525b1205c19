#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Replaces a file whole or not at all: the bytes go to a new file beside it, which is then
// renamed over it, so a failed save never leaves a truncated file behind.
class CAtomicFile {
public:
    // False with a one-line message in error when the file could not be written; then
    // neither the file nor a temporary is left changed or behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);
};
