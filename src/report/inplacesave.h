#pragma once

#include "report/filedescriptor.h"

#include <filesystem>

// Saves over a regular file that no new file can replace: one with other names (hard links)
// that must all see the new bytes, or one in a folder where no new file can be made. The new
// bytes are first written whole and flushed to a copy beside the file (or, where its folder
// takes no new file, in the temporary folder), the file is given the room for them, and only
// then are they written into it. So a save that fails before the file is written leaves every
// byte of it as it was, and one that could fail while writing it is refused.
class CInPlaceSave {
public:
    enum class Refusal {
        None,
        // Not a regular file once opened.
        NotRegular,
        // The file system cannot promise the room before the file is written.
        NoRoomPromised,
    };

    // 0, or the errno-style code of the failure with the refusal that caused it, if any.
    static int Write(const std::filesystem::path& path, const std::filesystem::path& folder,
                     const CFileDescriptor::Pieces& pieces, Refusal& refusal);
};
