#include "report/listing.h"

#include "report/utf8.h"
#include "report/windows1252.h"

#include <algorithm>
#include <sstream>

namespace {
// Room for the lines of the longest report (about 43 KB), so that one is appended without
// reallocating.
constexpr std::size_t kFirstBlock = 64 * 1024;
// The byte-order mark's bytes read as Windows-1252 ("ï»¿"), in UTF-8.
constexpr std::string_view kMarkAsWindows1252Characters = "\xC3\xAF\xC2\xBB\xC2\xBF";
} // namespace

CListing::CListing()
    : m_text(std::make_unique_for_overwrite<char[]>(kFirstBlock)), m_capacity(kFirstBlock) {
}

std::unique_ptr<char[]> CListing::Reserve(std::size_t more) {
    if (m_capacity - m_size >= more) {
        return nullptr;
    }
    // Doubling keeps repeated small additions from copying the text each time; the other term
    // serves a line too long for that. With 65536 bytes full, 10 more give 131072, but 100000 more
    // give 165536.
    const std::size_t capacity = std::max(m_size + more, 2 * m_capacity);
    auto text = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(m_text.get(), m_size, text.get());
    // From here text holds the old buffer, so returning it leaves the caller to decide how long
    // views into it stay valid.
    std::swap(m_text, text);
    m_capacity = capacity;
    return text;
}

void CListing::Clear() {
    m_ends.clear();
    m_size = 0;
    // A huge help text gives its memory back; a report fits the first block again.
    if (m_capacity > kFirstBlock) {
        m_text = std::make_unique_for_overwrite<char[]>(kFirstBlock);
        m_capacity = kFirstBlock;
    }
}

void CListing::AddLine(std::string_view text) {
    const std::string_view line = text.empty() ? std::string_view(" ") : text;
    // The line may lie in the store itself: its old buffer lives until the line is copied.
    const std::unique_ptr<char[]> old = Reserve(line.size());
    std::copy(line.begin(), line.end(), m_text.get() + m_size);
    m_size += line.size();
    m_ends.push_back(m_size);
}

void CListing::AddBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        AddLine(" ");
    }
}

std::string_view CListing::GetLine(int index) const {
    const auto line = static_cast<std::size_t>(index);
    const std::size_t begin = line == 0 ? 0 : m_ends[line - 1];
    return Text().substr(begin, m_ends[line] - begin);
}

int CListing::WriteTo(std::ostream& out, Form form) const {
    std::string bytes;
    const auto put = [&out, &bytes] {
        bytes += "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.clear();
    };
    // Windows-1252 text that begins with the mark's bytes ("ï»¿") would read back as UTF-8.
    const bool likeTheMark =
        GetLineCount() > 0 && GetLine(0).starts_with(kMarkAsWindows1252Characters);
    if (likeTheMark || (form == Form::AnyScript && !FitsWindows1252())) {
        out << CUtf8::kByteOrderMark;
        for (int i = 0; i < GetLineCount(); ++i) {
            bytes = GetLine(i);
            put();
        }
        return 0;
    }
    int replaced = 0;
    for (int i = 0; i < GetLineCount(); ++i) {
        replaced += CWindows1252::Encode(GetLine(i), bytes);
        put();
    }
    return replaced;
}

bool CListing::FitsWindows1252() const {
    std::string bytes;
    for (int i = 0; i < GetLineCount(); ++i) {
        bytes.clear();
        if (CWindows1252::Encode(GetLine(i), bytes) != 0) {
            return false;
        }
    }
    return true;
}

bool CListing::Save(const std::filesystem::path& path, std::string& message) const {
    int errorNumber = 0;
    return Save(path, message, errorNumber);
}

bool CListing::Save(const std::filesystem::path& path, std::string& message, int& errorNumber,
                    Form form, CAtomicFile::Target target) const {
    std::ostringstream bytes;
    const int replaced = WriteTo(bytes, form);
    message.clear();
    if (!CAtomicFile::Write(path, bytes.view(), message, errorNumber, target)) {
        return false;
    }
    if (replaced > 0) {
        message = std::to_string(replaced) +
                  " character(s) have no Windows-1252 form and were saved as \"?\"";
    }
    return true;
}
