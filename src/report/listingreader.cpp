#include "report/listingreader.h"

#include "report/windows1252.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace {
constexpr std::size_t kReadBufferSize = 64 * 1024;
} // namespace

void CListingReader::Read(std::istream& in, CListing& listing) {
    std::string line;
    // A carriage return is held back until the next byte shows whether it ends the line.
    bool carriageReturn = false;
    bool pending = false;
    std::array<char, kReadBufferSize> buffer{};
    while (in.read(buffer.data(), buffer.size()), in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < count; ++i) {
            const char byte = buffer[i];
            if (byte == '\n') {
                listing.AddLine(std::move(line));
                line.clear();
                carriageReturn = false;
                pending = false;
                continue;
            }
            if (carriageReturn) {
                line += '\r';
            }
            carriageReturn = byte == '\r';
            pending = true;
            if (byte == '\t') {
                line.append(kTabWidth, ' ');
            } else if (!carriageReturn) {
                CWindows1252::AppendAsUtf8(static_cast<unsigned char>(byte), line);
            }
        }
    }
    if (pending) {
        listing.AddLine(std::move(line));
    }
}

bool CListingReader::ReadFile(const std::filesystem::path& path, CListing& listing,
                              int& errorNumber, std::string& message) {
    const auto fail = [&](int code) {
        errorNumber = code;
        message = "cannot open \"" + path.string() + "\": " + std::generic_category().message(code);
        return false;
    };
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        return fail(EISDIR);
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return fail(errno != 0 ? errno : EIO);
    }
    CListing loaded;
    Read(file, loaded);
    if (file.bad()) {
        return fail(EIO);
    }
    listing = std::move(loaded);
    return true;
}
