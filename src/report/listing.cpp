#include "report/listing.h"

#include "report/atomicfile.h"
#include "report/windows1252.h"

#include <sstream>

namespace {
constexpr std::size_t kGrowthStep = 500;
}

CListing::CListing() {
    m_lines.reserve(kGrowthStep);
}

void CListing::Clear() {
    m_lines.clear();
}

void CListing::AddLine(std::string text) {
    if (text.empty()) {
        text = " ";
    }
    if (m_lines.size() == m_lines.capacity()) {
        m_lines.reserve(m_lines.capacity() + kGrowthStep);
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
