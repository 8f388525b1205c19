#pragma once

#include "report/filedescriptor.h"

#include <filesystem>
#include <string>
#include <string_view>

// Saves bytes under a file name the way an editor does, so that a save that fails leaves the
// old file as it was, byte for byte. A regular file is replaced whole or not at all: the bytes
// go to a new file of a short name beside it, flushed to disk and renamed over it, which keeps
// the old file's permissions and, where the user may give them, its owner and group. A
// symbolic link is followed and the file it names replaced. A file that no new file can
// replace (it has other names, or its folder takes no new file) is written in place only once
// its new bytes are on disk and the room for them is sure (see CInPlaceSave). A file its user
// may not write is refused as read-only (root may write any), and so is anything that is not a
// regular file, unless the save asks for streams too: then a device or FIFO is written as it
// is, as a command's output may be.
class CAtomicFile {
public:
    // Bytes made piece by piece, so that a save of a hundred megabytes need not hold them
    // all at once.
    using Pieces = CFileDescriptor::Pieces;

    enum class Target {
        File,
        // A character device or a FIFO as well, written in place.
        FileOrStream,
    };

    // False with a one-line message in error when the file could not be written; then a
    // replaced file is left as it was and no temporary is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                      Target target = Target::File);
    // The same, with the errno-style code of a failure in errorNumber.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                      int& errorNumber, Target target = Target::File);
    // The same with the bytes made piece by piece; pieces is called once.
    static bool Write(const std::filesystem::path& path, const Pieces& pieces, std::string& error,
                      Target target = Target::File);
    // The same, with the errno-style code of a failure in errorNumber.
    static bool Write(const std::filesystem::path& path, const Pieces& pieces, std::string& error,
                      int& errorNumber, Target target = Target::File);

    // Why a save failed, for a message of the caller's own.
    struct Failure {
        int errorNumber = 0;
        // "No space left on device", "not a regular file", ...
        std::string reason;
    };
    // The same, false with the failure.
    static bool Write(const std::filesystem::path& path, const Pieces& pieces, Failure& failure,
                      Target target = Target::File);
};
