#include "report/atomicfile.h"

#include "report/inplacesave.h"
#include "report/messagetext.h"
#include "report/writeaccess.h"

#include <array>
#include <cerrno>
#include <climits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// As the system's own path resolution allows.
constexpr int kMaxLinks = 40;
constexpr unsigned int kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// Why a save was refused, beyond what its errno says.
enum class Refusal { None, ReadOnly, NotRegular, NoRoomPromised };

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

// A device or FIFO takes the bytes as they come; it has nothing to flush to a disk.
int WriteStream(const fs::path& path, const CAtomicFile::Pieces& bytes) {
    CFileDescriptor stream(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!stream.IsOpen()) {
        return errno;
    }
    const int code = stream.WriteAll(bytes);
    return code != 0 ? code : stream.Close();
}

// The old file's owner and group where the user may give them (root may); an ordinary user
// keeps at least a group the user is in. False when neither could be kept.
bool KeepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Writes and flushes the temporary and renames it over target; errno of the first failure.
int Replace(CFileDescriptor& file, const fs::path& temporary, const fs::path& target,
            const CAtomicFile::Pieces& bytes, const struct stat* old) {
    if (old != nullptr) {
        KeepOwner(file.Get(), *old);
        // After the owner, which may clear the set-id bits.
        if (::fchmod(file.Get(), old->st_mode & kPermissionBits) != 0) {
            return errno;
        }
    }
    if (const int code = file.WriteAll(bytes)) {
        return code;
    }
    if (::fsync(file.Get()) != 0) {
        return errno;
    }
    if (const int code = file.Close()) {
        return code;
    }
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// The rename is on disk only once the folder is.
void FlushFolder(const fs::path& folder) {
    const CFileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        ::fsync(directory.Get());
    }
}

int InPlace(const fs::path& path, const fs::path& folder, const CAtomicFile::Pieces& bytes,
            Refusal& refusal) {
    CInPlaceSave::Refusal why = CInPlaceSave::Refusal::None;
    const int code = CInPlaceSave::Write(path, folder, bytes, why);
    if (why == CInPlaceSave::Refusal::NotRegular) {
        refusal = Refusal::NotRegular;
    } else if (why == CInPlaceSave::Refusal::NoRoomPromised) {
        refusal = Refusal::NoRoomPromised;
    }
    return code;
}

int Save(const fs::path& path, const CAtomicFile::Pieces& bytes, CAtomicFile::Target kind,
         Refusal& refusal) {
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if (!exists && errno != ENOENT) {
        return errno;
    }
    if (exists && S_ISDIR(named.st_mode)) {
        return EISDIR;
    }
    if (exists && !S_ISREG(named.st_mode)) {
        if (kind == CAtomicFile::Target::FileOrStream &&
            (S_ISCHR(named.st_mode) || S_ISFIFO(named.st_mode))) {
            return WriteStream(path, bytes);
        }
        // A FIFO would wait for a reader, and what was there is not a file to keep.
        refusal = Refusal::NotRegular;
        return EINVAL;
    }
    // Renaming over a file needs only the folder's permission; a file its user may not write
    // is not replaced either.
    if (exists) {
        const int access = CWriteAccess::Check(path);
        if (access == EACCES || access == EPERM) {
            refusal = Refusal::ReadOnly;
            return EACCES;
        }
    }
    int code = 0;
    const fs::path target = FollowLinks(path, code);
    if (code != 0) {
        return code;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat found {};
    const bool targetExists = ::stat(target.c_str(), &found) == 0;
    // A file of other names must stay one file with them, and a name the links cannot reach
    // again (such as a file of /proc/self/fd) the file it is.
    if (exists && (named.st_nlink > 1 || !targetExists || found.st_dev != named.st_dev ||
                   found.st_ino != named.st_ino)) {
        return InPlace(path, folder, bytes, refusal);
    }
    fs::path temporary;
    CFileDescriptor file = CFileDescriptor::CreateTemporary(folder, kNewFileMode, temporary, code);
    if (!file.IsOpen()) {
        if (exists) {
            return InPlace(path, folder, bytes, refusal);
        }
        return code != 0 ? code : EEXIST;
    }
    code = Replace(file, temporary, target, bytes, exists ? &named : nullptr);
    if (code != 0) {
        ::unlink(temporary.c_str());
        return code;
    }
    FlushFolder(folder);
    return 0;
}

std::string Reason(int code, Refusal refusal) {
    switch (refusal) {
    case Refusal::ReadOnly:
        return "the file is read-only";
    case Refusal::NotRegular:
        return "not a regular file";
    case Refusal::NoRoomPromised:
        return "it can only be written in place, and its file system cannot set the room for "
               "that aside first";
    case Refusal::None:
        break;
    }
    return std::generic_category().message(code);
}
} // namespace

bool CAtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error,
                        Target target) {
    int errorNumber = 0;
    return Write(path, bytes, error, errorNumber, target);
}

bool CAtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error,
                        int& errorNumber, Target target) {
    return Write(
        path, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); }, error,
        errorNumber, target);
}

bool CAtomicFile::Write(const fs::path& path, const Pieces& pieces, std::string& error,
                        Target target) {
    int errorNumber = 0;
    return Write(path, pieces, error, errorNumber, target);
}

bool CAtomicFile::Write(const fs::path& path, const Pieces& pieces, std::string& error,
                        int& errorNumber, Target target) {
    Failure failure;
    const bool saved = Write(path, pieces, failure, target);
    errorNumber = failure.errorNumber;
    if (!saved) {
        error = "cannot save " + CMessageText::Quote(path.native()) + ": " + failure.reason;
    }
    return saved;
}

bool CAtomicFile::Write(const fs::path& path, const Pieces& pieces, Failure& failure,
                        Target target) {
    Refusal refusal = Refusal::None;
    failure.errorNumber = Save(path, pieces, target, refusal);
    if (failure.errorNumber != 0) {
        failure.reason = Reason(failure.errorNumber, refusal);
    }
    return failure.errorNumber == 0;
}
