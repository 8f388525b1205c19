#include "report/inplacesave.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kCopyBlock = 64 * 1024;
constexpr blkcnt_t kBlockSize = 512; // the unit of st_blocks
// The copy may lie in a folder of every user: only its owner reads it.
constexpr unsigned int kCopyMode = 0600;

// The copy's name is removed when it goes out of scope, whatever became of the save.
class CRemovedCopy {
public:
    explicit CRemovedCopy(fs::path path) : m_path(std::move(path)) {}
    CRemovedCopy(const CRemovedCopy&) = delete;
    CRemovedCopy& operator=(const CRemovedCopy&) = delete;
    ~CRemovedCopy() { ::unlink(m_path.c_str()); }

private:
    fs::path m_path;
};

// A new file beside the one saved, or in the temporary folder where its folder takes none.
CFileDescriptor CreateCopy(const fs::path& folder, fs::path& path, int& code) {
    CFileDescriptor beside = CFileDescriptor::CreateTemporary(folder, kCopyMode, path, code);
    std::error_code noFolder;
    const fs::path temporary = fs::temp_directory_path(noFolder);
    if (beside.IsOpen() || noFolder) {
        return beside;
    }
    return CFileDescriptor::CreateTemporary(temporary, kCopyMode, path, code);
}

// Room for size bytes in the open file, its bytes and size unchanged.
int Reserve(int fd, const struct stat& file, off_t size, CInPlaceSave::Refusal& refusal) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return 0;
    }
    const int code = errno;
    if (code != EOPNOTSUPP && code != ENOSYS) {
        return code;
    }
    // Without a reservation only the blocks the file has already are sure.
    if (size <= file.st_size && file.st_blocks * kBlockSize >= file.st_size) {
        return 0;
    }
    refusal = CInPlaceSave::Refusal::NoRoomPromised;
    return code;
}

// Writes the first size bytes of from over the start of to.
int CopyInto(int from, int to, off_t size) {
    std::vector<char> buffer(kCopyBlock);
    off_t at = 0;
    while (at < size) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(size - at, kCopyBlock));
        const ssize_t read = ::pread(from, buffer.data(), wanted, at);
        if (read <= 0) {
            if (read < 0 && errno == EINTR) {
                continue;
            }
            return read < 0 ? errno : EIO;
        }
        for (ssize_t done = 0; done < read;) {
            const ssize_t written =
                ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(read - done), at);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            done += written;
            at += written;
        }
    }
    return 0;
}
} // namespace

int CInPlaceSave::Write(const fs::path& path, const fs::path& folder,
                        const CFileDescriptor::Pieces& pieces, Refusal& refusal) {
    // Opened first, so that a file that may not be written is refused before anything is
    // made; without waiting, should a FIFO have taken its name since it was looked at.
    CFileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0) {
        return errno;
    }
    if (!S_ISREG(opened.st_mode)) {
        refusal = Refusal::NotRegular;
        return EINVAL;
    }
    fs::path copyPath;
    int code = 0;
    const CFileDescriptor copy = CreateCopy(folder, copyPath, code);
    if (!copy.IsOpen()) {
        return code != 0 ? code : EEXIST;
    }
    const CRemovedCopy removed(copyPath);
    struct stat made {};
    if ((code = copy.WriteAll(pieces)) != 0) {
        return code;
    }
    if (::fsync(copy.Get()) != 0 || ::fstat(copy.Get(), &made) != 0) {
        return errno;
    }
    if ((code = Reserve(file.Get(), opened, made.st_size, refusal)) != 0 ||
        (code = CopyInto(copy.Get(), file.Get(), made.st_size)) != 0) {
        return code;
    }
    if ((made.st_size < opened.st_size && ::ftruncate(file.Get(), made.st_size) != 0) ||
        ::fsync(file.Get()) != 0) {
        return errno;
    }
    return file.Close();
}
