#include "help/helptext.h"

#include "report/windows1252.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {
constexpr std::size_t kReadBufferSize = 1024;
// An input line longer than this is wrapped while it is read, so a file without line feeds
// is never held whole.
constexpr std::size_t kEarlyWrapSize = 16 * 1024;
constexpr char kTab = '\t';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
} // namespace

CHelpText::CHelpText(CListing& listing, const CTextMeasure& measure)
    : m_listing(listing), m_measure(measure) {
}

std::string CHelpText::HelpFilePath(const CSettings& settings) {
    return settings.GetApplicationDirectory() + "/Help.txt";
}

std::string CHelpText::CantOpenText(const CStringSource& strings, const std::string& path) {
    std::string text;
    strings.LoadString(IDS_CANT_OPEN_FILE, text);
    return text + "\n" + path;
}

bool CHelpText::ReadTextFile(const std::string& path, std::string_view errorText, int tabWidth,
                             int availableWidth, std::string& message) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        message = errorText;
        return false;
    }
    m_line.clear();
    m_continued = false;
    m_wrapAt = kEarlyWrapSize;
    std::array<char, kReadBufferSize> buffer{};
    while (file.read(buffer.data(), buffer.size()), file.gcount() > 0) {
        const auto count = static_cast<std::size_t>(file.gcount());
        for (std::size_t i = 0; i < count; ++i) {
            const char byte = buffer[i];
            if (byte == kTab) {
                m_line.append(static_cast<std::size_t>(std::max(tabWidth, 0)), ' ');
            } else if (byte == kLineFeed) {
                FinishLine(availableWidth);
            } else if (byte != kCarriageReturn) {
                CWindows1252::AppendAsUtf8(static_cast<unsigned char>(byte), m_line);
            }
        }
        if (m_line.size() >= m_wrapAt) {
            WrapAvailable(availableWidth);
        }
    }
    // A directory opens but cannot be read.
    if (file.bad()) {
        m_line.clear();
        message = errorText;
        return false;
    }
    if (!m_line.empty() || m_continued) {
        FinishLine(availableWidth);
    }
    m_line.shrink_to_fit();
    return true;
}

std::optional<std::size_t> CHelpText::WrapLine(std::string_view text, std::size_t start,
                                               int availableWidth) {
    std::size_t next = 0;
    if (WrapStep(text, start, availableWidth, true, next) == Step::Finished) {
        return std::nullopt;
    }
    return next;
}

CHelpText::Step CHelpText::WrapStep(std::string_view text, std::size_t start, int availableWidth,
                                    bool complete, std::size_t& next) {
    const std::size_t end = text.size();
    if (start >= end) {
        if (!complete) {
            return Step::NeedMore;
        }
        m_listing.AddLine(" ");
        return Step::Finished;
    }
    bool firstWord = true;
    std::size_t pos = start;
    for (;;) {
        const std::size_t wordStart = SkipSpaces(text, pos);
        const std::size_t wordEnd = FindWordEnd(text, wordStart);
        if (wordEnd == end && !complete) {
            return Step::NeedMore;
        }
        const int width = m_measure.GetTextWidth(text.substr(start, wordEnd - start));
        if (width < availableWidth) {
            if (wordEnd == end) {
                m_listing.AddLine(std::string(text.substr(start)));
                return Step::Finished;
            }
            firstWord = false;
            pos = wordEnd;
            continue;
        }
        if (width == availableWidth || firstWord) {
            m_listing.AddLine(std::string(text.substr(start, wordEnd - start)));
            next = SkipSpaces(text, wordEnd);
            return next == end && complete ? Step::Finished : Step::Next;
        }
        const std::size_t lineEnd = TrimTrailingSpaces(text, start, wordStart);
        m_listing.AddLine(std::string(text.substr(start, lineEnd - start)));
        // Trailing blanks that overflow end the input line with its last word.
        next = wordStart;
        return wordStart == end ? Step::Finished : Step::Next;
    }
}

void CHelpText::WrapAvailable(int availableWidth) {
    std::size_t start = m_continued ? SkipSpaces(m_line, 0) : 0;
    std::size_t next = 0;
    while (WrapStep(m_line, start, availableWidth, false, next) == Step::Next) {
        start = next;
        m_continued = true;
    }
    m_line.erase(0, start);
    // Waiting for the line to double keeps the rescans of one long word linear.
    m_wrapAt = std::max(2 * m_line.size(), kEarlyWrapSize);
}

void CHelpText::FinishLine(int availableWidth) {
    const std::size_t start = m_continued ? SkipSpaces(m_line, 0) : 0;
    if (!m_continued || start < m_line.size()) {
        for (std::optional<std::size_t> next = start; next;) {
            next = WrapLine(m_line, *next, availableWidth);
        }
    }
    m_line.clear();
    m_continued = false;
    m_wrapAt = kEarlyWrapSize;
}

std::size_t CHelpText::SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

std::size_t CHelpText::FindWordEnd(std::string_view text, std::size_t pos) {
    return std::min(text.find(' ', pos), text.size());
}

std::size_t CHelpText::TrimTrailingSpaces(std::string_view text, std::size_t begin,
                                          std::size_t pos) {
    while (pos > begin && text[pos - 1] == ' ') {
        --pos;
    }
    return pos;
}
