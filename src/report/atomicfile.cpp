#include "report/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

namespace {
namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason(int code) {
    return std::generic_category().message(code);
}

// A file of a fresh name in the target's folder, created exclusively ("x") so that no other
// file is ever overwritten; errno tells why when there is none.
FileHandle CreateTemporary(const fs::path& path, fs::path& temporary) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = path;
        temporary.replace_filename("." + path.filename().string() + "." +
                                   std::to_string(random() % 1000000) + ".tmp");
        errno = 0;
        FileHandle file(std::fopen(temporary.c_str(), "wbx"));
        if (file || errno != EEXIST) {
            return file;
        }
    }
    return nullptr;
}
} // namespace

bool CAtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error) {
    const std::string cannot = "cannot save \"" + path.string() + "\": ";
    fs::path temporary;
    FileHandle file = CreateTemporary(path, temporary);
    if (!file) {
        error = cannot + Reason(errno == 0 ? EEXIST : errno);
        return false;
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                   std::fflush(file.get()) == 0;
    written = std::fclose(file.release()) == 0 && written;
    const int writeError = errno;
    std::error_code code;
    if (!written) {
        fs::remove(temporary, code);
        error = cannot + Reason(writeError != 0 ? writeError : EIO);
        return false;
    }
    // A replaced file keeps its permissions, as an edited file would.
    const fs::file_status old = fs::status(path, code);
    if (!code && fs::is_regular_file(old)) {
        fs::permissions(temporary, old.permissions(), code);
    }
    fs::rename(temporary, path, code);
    if (code) {
        error = cannot + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return true;
}
