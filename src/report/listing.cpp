#include "report/listing.h"

#include "report/atomicfile.h"
#include "report/windows1252.h"

#include <sstream>

namespace {
// Room for the lines of a report, so that one is appended without reallocating.
constexpr std::size_t kFirstBlock = 500 * 80;
} // namespace

CListing::CListing() {
    m_text.reserve(kFirstBlock);
}

void CListing::Clear() {
    m_ends.clear();
    // A huge help text gives its memory back; a report fits the first block again.
    if (m_text.capacity() > kFirstBlock) {
        std::string().swap(m_text);
        m_text.reserve(kFirstBlock);
    }
    m_text.clear();
}

void CListing::AddLine(std::string_view text) {
    m_text += text.empty() ? std::string_view(" ") : text;
    m_ends.push_back(m_text.size());
}

void CListing::AddBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        AddLine(" ");
    }
}

std::string_view CListing::GetLine(int index) const {
    const auto line = static_cast<std::size_t>(index);
    const std::size_t begin = line == 0 ? 0 : m_ends[line - 1];
    return std::string_view(m_text).substr(begin, m_ends[line] - begin);
}

int CListing::WriteTo(std::ostream& out) const {
    int replaced = 0;
    std::string bytes;
    for (int i = 0; i < GetLineCount(); ++i) {
        bytes.clear();
        replaced += CWindows1252::Encode(GetLine(i), bytes);
        bytes += "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return replaced;
}

bool CListing::Save(const std::filesystem::path& path, std::string& message) const {
    int errorNumber = 0;
    return Save(path, message, errorNumber);
}

bool CListing::Save(const std::filesystem::path& path, std::string& message,
                    int& errorNumber) const {
    std::ostringstream bytes;
    const int replaced = WriteTo(bytes);
    message.clear();
    if (!CAtomicFile::Write(path, bytes.view(), message, errorNumber)) {
        return false;
    }
    if (replaced > 0) {
        message = std::to_string(replaced) +
                  " character(s) have no Windows-1252 form and were saved as \"?\"";
    }
    return true;
}
