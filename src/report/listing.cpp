#include "report/listing.h"

#include "report/atomicfile.h"
#include "report/windows1252.h"

#include <sstream>

namespace {
// A report fits the first block; beyond it the array grows geometrically, so that a huge help
// file is not copied over and over in fixed steps.
constexpr std::size_t kFirstBlock = 500;
} // namespace

CListing::CListing() {
    m_lines.reserve(kFirstBlock);
}

void CListing::Clear() {
    m_lines.clear();
}

void CListing::AddLine(std::string text) {
    if (text.empty()) {
        text = " ";
    }
    m_lines.push_back(std::move(text));
}

void CListing::AddBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        AddLine(" ");
    }
}

int CListing::WriteTo(std::ostream& out) const {
    int replaced = 0;
    std::string bytes;
    for (const std::string& line : m_lines) {
        bytes.clear();
        replaced += CWindows1252::Encode(line, bytes);
        bytes += "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return replaced;
}

bool CListing::Save(const std::filesystem::path& path, std::string& message) const {
    std::ostringstream bytes;
    const int replaced = WriteTo(bytes);
    message.clear();
    if (!CAtomicFile::Write(path, bytes.view(), message)) {
        return false;
    }
    if (replaced > 0) {
        message = std::to_string(replaced) +
                  " character(s) have no Windows-1252 form and were saved as \"?\"";
    }
    return true;
}
