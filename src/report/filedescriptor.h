#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

// An open file of the system, closed when it goes out of scope, with the steps a save takes
// on it.
class CFileDescriptor {
public:
    // Bytes made piece by piece: the function hands each piece, in order, to the writer it is
    // given.
    using Pieces = std::function<void(const std::function<void(std::string_view)>& write)>;

    explicit CFileDescriptor(int fd = -1) : m_fd(fd) {}
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    CFileDescriptor& operator=(CFileDescriptor&&) = delete;
    ~CFileDescriptor();

    // A new file of a short fresh name in the folder, open for reading and writing, created
    // exclusively so that no other file is ever overwritten, with the permissions of mode
    // that the umask leaves; its name in path, or an invalid one with the errno in code.
    static CFileDescriptor CreateTemporary(const std::filesystem::path& folder, unsigned int mode,
                                           std::filesystem::path& path, int& code);

    bool IsOpen() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    // Every byte, or the errno of the first failure; the pieces after it are not written.
    int WriteAll(const Pieces& pieces) const;
    // The result of close, which may report a write that failed late.
    int Close();

private:
    int m_fd;
};
