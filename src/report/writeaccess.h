#pragma once

#include <filesystem>

// Whether the user may write an existing file, as the system's access check answers. No file
// mode stops root, so a test running as root makes one of these: while it lives, the check
// answers as for an ordinary user who owns the file, by the owner's write bit alone.
class CWriteAccess {
public:
    CWriteAccess();
    ~CWriteAccess();
    CWriteAccess(const CWriteAccess&) = delete;
    CWriteAccess& operator=(const CWriteAccess&) = delete;

    // 0 when the existing file may be written, else the errno-style reason.
    static int Check(const std::filesystem::path& path);
};
