/*
 * Holds one system file descriptor and carries a save's bytes into it. CreateTemporary makes the
 * file, WriteAll fills it, and Close ends it with a result the caller can check, while the
 * destructor closes without reporting. Failures come back as errno values, with 0 for success.
 */
#include "report/filedescriptor.h"

#include "report/writefault.h"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kNameAttempts = 100;
} // namespace

CFileDescriptor::~CFileDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

CFileDescriptor CFileDescriptor::CreateTemporary(const std::filesystem::path& folder,
                                                 unsigned int mode, std::filesystem::path& path,
                                                 int& code) {
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> letter(0, 25);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Short, so that a name of any legal length can be saved beside it.
        std::string name = ".tamrik-";
        // Six letters give 26^6, about 309 million names, so a clash is rare.
        for (int i = 0; i < 6; ++i) {
            name += static_cast<char>('a' + letter(random));
        }
        path = folder / name;
        CFileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        code = file.IsOpen() ? 0 : errno;
        // Only a name already taken is worth another try; any other error would meet the next name
        // too. After the last attempt code is still EEXIST.
        if (code != EEXIST) {
            return file;
        }
    }
    return CFileDescriptor();
}

int CFileDescriptor::WriteAll(const Pieces& pieces) const {
    std::size_t total = 0;
    int failure = 0;
    bool lost = false;
    pieces([this, &total, &failure, &lost](std::string_view bytes) {
        // A write may take fewer bytes than asked: of 10 it may take 4, and the next turn offers
        // the other 6. After EINTR failure is still 0, so the same bytes are offered again.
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
            const ssize_t written = ::write(m_fd, bytes.data(), size);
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

int CFileDescriptor::Close() {
    const int result = ::close(m_fd);
    // Cleared even when close fails, so that the destructor does not close a number the system may
    // have given to another file.
    m_fd = -1;
    return result == 0 ? 0 : errno;
}
