#include "report/atomicfile.h"

#include "report/messagetext.h"
#include "report/writeaccess.h"
#include "report/writefault.h"

#include <array>
#include <cerrno>
#include <climits>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
// As the system's own path resolution allows.
constexpr int kMaxLinks = 40;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// A file descriptor closed when it goes out of scope.
class CDescriptor {
public:
    explicit CDescriptor(int fd = -1) : m_fd(fd) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    CDescriptor(CDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    CDescriptor& operator=(CDescriptor&&) = delete;
    ~CDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // The result of close, which may report a write that failed late.
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Every byte, or the errno of the first failure; the pieces after it are not written.
int WriteAll(int fd, const CAtomicFile::Pieces& pieces) {
    std::size_t total = 0;
    int failure = 0;
    bool lost = false;
    pieces([fd, &total, &failure, &lost](std::string_view bytes) {
        while (failure == 0 && !lost && !bytes.empty()) {
            std::size_t size = bytes.size();
            if (const int fault = CWriteFault::Limit(total, size)) {
                failure = fault;
                return;
            }
            if (size == 0) {
                lost = true; // lost on the way, as the seam may have it
                return;
            }
            const ssize_t written = ::write(fd, bytes.data(), size);
            if (written < 0) {
                if (errno != EINTR) {
                    failure = errno;
                }
                continue;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
            total += static_cast<std::size_t>(written);
        }
    });
    return failure;
}

// The name a chain of symbolic links ends in, which need not exist yet.
fs::path FollowLinks(fs::path path, int& code) {
    code = 0;
    for (int link = 0; link < kMaxLinks; ++link) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            code = length < 0 ? errno : ENAMETOOLONG;
            return path;
        }
        const fs::path next(std::string(target.data(), static_cast<std::size_t>(length)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    code = ELOOP;
    return path;
}

// Opens the file as it is and overwrites it, so that every name of it sees the new bytes.
int WriteInPlace(const fs::path& path, const CAtomicFile::Pieces& bytes, bool regular) {
    CDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | (regular ? O_TRUNC : 0)));
    if (file.Get() < 0) {
        return errno;
    }
    if (const int code = WriteAll(file.Get(), bytes)) {
        return code;
    }
    // A device or FIFO cannot be flushed to a disk.
    if (regular && ::fsync(file.Get()) != 0) {
        return errno;
    }
    return file.Close() == 0 ? 0 : errno;
}

// A new file of a short fresh name in the folder, so that a name of any legal length can be
// saved; created exclusively so that no other file is ever overwritten.
CDescriptor CreateTemporary(const fs::path& folder, fs::path& temporary, int& code) {
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> letter(0, 25);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = ".tamrik-";
        for (int i = 0; i < 6; ++i) {
            name += static_cast<char>('a' + letter(random));
        }
        temporary = folder / name;
        CDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
        code = file.Get() < 0 ? errno : 0;
        if (code != EEXIST) {
            return file;
        }
    }
    return CDescriptor();
}

// Writes and flushes the temporary and renames it over target; errno of the first failure.
int Replace(CDescriptor& file, const fs::path& temporary, const fs::path& target,
            const CAtomicFile::Pieces& bytes, const struct stat* old) {
    // The new file keeps the old one's permissions, as an edited file would.
    if (old != nullptr && ::fchmod(file.Get(), old->st_mode & kPermissionBits) != 0) {
        return errno;
    }
    if (const int code = WriteAll(file.Get(), bytes)) {
        return code;
    }
    if (::fsync(file.Get()) != 0 || file.Close() != 0) {
        return errno;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return errno;
    }
    return 0;
}

// The rename is on disk only once the folder is.
void FlushFolder(const fs::path& folder) {
    const CDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
}

int Save(const fs::path& path, const CAtomicFile::Pieces& bytes, bool& readOnly) {
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if (!exists && errno != ENOENT) {
        return errno;
    }
    if (exists && S_ISDIR(named.st_mode)) {
        return EISDIR;
    }
    // Renaming over a file needs only the folder's permission; a file its user may not write
    // is not replaced either.
    if (exists && S_ISREG(named.st_mode)) {
        const int access = CWriteAccess::Check(path);
        readOnly = access == EACCES || access == EPERM;
        if (readOnly) {
            return EACCES;
        }
    }
    if (exists && (!S_ISREG(named.st_mode) || named.st_nlink > 1)) {
        return WriteInPlace(path, bytes, S_ISREG(named.st_mode));
    }
    int code = 0;
    const fs::path target = FollowLinks(path, code);
    if (code != 0) {
        return code;
    }
    struct stat found {};
    const bool targetExists = ::stat(target.c_str(), &found) == 0;
    // A name the links cannot reach again (such as a file of /proc/self/fd) stays as it is.
    if (exists && (!targetExists || found.st_dev != named.st_dev || found.st_ino != named.st_ino)) {
        return WriteInPlace(path, bytes, true);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    CDescriptor file = CreateTemporary(folder, temporary, code);
    if (file.Get() < 0) {
        return exists ? WriteInPlace(path, bytes, true) : (code != 0 ? code : EEXIST);
    }
    code = Replace(file, temporary, target, bytes, exists ? &named : nullptr);
    if (code != 0) {
        ::unlink(temporary.c_str());
        return code;
    }
    FlushFolder(folder);
    return 0;
}

std::string Message(const fs::path& path, int code, bool readOnly) {
    return "cannot save " + CMessageText::Quote(path.native()) + ": " +
           (readOnly ? "the file is read-only" : std::generic_category().message(code));
}
} // namespace

bool CAtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error) {
    int errorNumber = 0;
    return Write(path, bytes, error, errorNumber);
}

bool CAtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error,
                        int& errorNumber) {
    bool readOnly = false;
    const int code = Save(
        path, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); },
        readOnly);
    errorNumber = code;
    if (code != 0) {
        error = Message(path, code, readOnly);
    }
    return code == 0;
}

bool CAtomicFile::Write(const fs::path& path, const Pieces& pieces, std::string& error) {
    int errorNumber = 0;
    return Write(path, pieces, error, errorNumber);
}

bool CAtomicFile::Write(const fs::path& path, const Pieces& pieces, std::string& error,
                        int& errorNumber) {
    bool readOnly = false;
    const int code = Save(path, pieces, readOnly);
    errorNumber = code;
    if (code != 0) {
        error = Message(path, code, readOnly);
    }
    return code == 0;
}
