#include "report/listingreader.h"

#include "report/messagetext.h"
#include "report/utf8.h"
#include "report/windows1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace {
constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The line with every byte that is not part of a UTF-8 character read as U+FFFD.
std::string Repaired(const std::string& line) {
    if (CUtf8::FirstInvalid(line) == std::string_view::npos) {
        return line;
    }
    std::string repaired;
    std::string_view rest = line;
    while (!rest.empty()) {
        char32_t character = 0;
        const std::size_t length = CUtf8::SequenceLength(rest, character);
        repaired += length == 0 ? std::string_view(kReplacement) : rest.substr(0, length);
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return repaired;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
// comparison.
bool IsPlain(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x80 && byte != '\n' && byte != '\r' && byte != '\t';
}
} // namespace

bool CListingReader::Read(std::istream& in, CListing& listing) {
    std::string line;
    // A carriage return is held back until the next byte shows whether it ends the line.
    bool carriageReturn = false;
    bool pending = false;
    std::array<char, kReadBufferSize> buffer{};
    std::size_t total = 0;
    // A listing saved with a byte-order mark is UTF-8; any other is Windows-1252.
    bool utf8 = false;
    const auto addLine = [&] {
        listing.AddLine(utf8 ? Repaired(line) : line);
        line.clear();
    };
    while (in.read(buffer.data(), buffer.size()), in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        std::size_t i = 0;
        if (total == 0 &&
            std::string_view(buffer.data(), count).starts_with(CUtf8::kByteOrderMark)) {
            utf8 = true;
            i = CUtf8::kByteOrderMark.size();
        }
        total += count;
        if (total > kMaxFileSize) {
            return false;
        }
        for (; i < count; ++i) {
            const char byte = buffer[i];
            if (byte == '\n') {
                addLine();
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
            } else if (IsPlain(byte)) {
                // A run of plain ASCII is the same in UTF-8.
                std::size_t end = i + 1;
                while (end < count && IsPlain(buffer[end])) {
                    ++end;
                }
                line.append(buffer.data() + i, end - i);
                i = end - 1;
            } else if (!carriageReturn && utf8) {
                line += byte;
            } else if (!carriageReturn) {
                CWindows1252::AppendAsUtf8(static_cast<unsigned char>(byte), line);
            }
        }
    }
    if (pending) {
        addLine();
    }
    return true;
}

bool CListingReader::ReadFile(const std::filesystem::path& path, CListing& listing,
                              int& errorNumber, std::string& message) {
    const auto fail = [&](int code, const std::string& reason) {
        errorNumber = code;
        // The whole name, as a message box has room for it, on one line.
        message = "cannot open \"" + CMessageText::OneLine(path.native()) + "\": " + reason;
        return false;
    };
    const auto failWith = [&](int code) {
        return fail(code, std::generic_category().message(code));
    };
    std::error_code code;
    const std::filesystem::file_type type = std::filesystem::status(path, code).type();
    if (type == std::filesystem::file_type::directory) {
        return failWith(EISDIR);
    }
    // Opening a FIFO waits for a writer, and a device need never end: neither is opened.
    if (!code && type != std::filesystem::file_type::regular) {
        return fail(EINVAL, "not a regular file");
    }
    // Cleared so that a value left by an earlier call is not reported as the reason; if the open
    // sets none, EIO is used.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return failWith(errno != 0 ? errno : EIO);
    }
    CListing loaded;
    if (!Read(file, loaded)) {
        return failWith(EFBIG);
    }
    // Read stops in the same way at the end of the file and at a read error; only the bad state
    // tells them apart, and a partly read file must not replace the listing.
    if (file.bad()) {
        return failWith(EIO);
    }
    listing = std::move(loaded);
    return true;
}
