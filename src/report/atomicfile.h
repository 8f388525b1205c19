#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Saves bytes under a file name the way an editor does. A plain file is replaced whole or
// not at all: the bytes go to a new file of a short name beside it, flushed to disk and
// renamed over it, so a failed save never leaves a truncated file behind. A symbolic link is
// followed and the file it names replaced. What cannot be replaced without losing something
// is written in place: a device or FIFO, a file with more than one hard link, and a file in
// a folder where no new file can be made. A file its user may not write is refused as
// read-only (root may write any).
class CAtomicFile {
public:
    // Bytes made piece by piece: the function hands each piece, in order, to the writer it is
    // given, so that a save of a hundred megabytes need not hold them all at once.
    using Pieces = std::function<void(const std::function<void(std::string_view)>& write)>;

    // False with a one-line message in error when the file could not be written; then a
    // replaced file is left as it was and no temporary is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);
    // The same, with the errno-style code of a failure in errorNumber.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                      int& errorNumber);
    // The same with the bytes made piece by piece; pieces is called once.
    static bool Write(const std::filesystem::path& path, const Pieces& pieces, std::string& error);
    // The same, with the errno-style code of a failure in errorNumber.
    static bool Write(const std::filesystem::path& path, const Pieces& pieces, std::string& error,
                      int& errorNumber);
};
