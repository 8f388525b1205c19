#include "report/writeaccess.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Whether a test stands in for an ordinary user; only tests make one, and one at a time.
bool g_asOwner = false;
} // namespace

CWriteAccess::CWriteAccess() {
    g_asOwner = true;
}

CWriteAccess::~CWriteAccess() {
    g_asOwner = false;
}

int CWriteAccess::Check(const std::filesystem::path& path) {
    if (g_asOwner) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            return errno;
        }
        return (status.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
    }
    // The effective ids, as an open for writing would be checked.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}
