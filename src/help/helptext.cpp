/*
 * Reads a Windows-1252 text file in small chunks, turns it into UTF-8 and passes it on as lines
 * wrapped to a given width. ReadTextFile collects an input line in m_line; FinishLine wraps it at
 * a line feed, and WrapAvailable wraps the front of an overlong one early. Both rely on WrapStep,
 * which delivers at most one output line a call and keeps its place in m_scan when the text may go
 * on. A consumer that returns false sets m_stopped, which ends the loops.
 */
#include "help/helptext.h"

#include "report/messagetext.h"
#include "report/windows1252.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>

namespace {
constexpr std::size_t kReadBufferSize = 1024;
// An input line longer than this is wrapped while it is read, so a file without line feeds
// is never held whole.
constexpr std::size_t kEarlyWrapSize = 16 * 1024;
constexpr char kTab = '\t';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// These bytes are the same in Windows-1252 and UTF-8, so a run of them can be copied as it stands.
bool IsPlainAscii(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x80 && byte != kTab && byte != kLineFeed && byte != kCarriageReturn;
}
} // namespace

CHelpText::CHelpText(CListing& listing, const CTextMeasure& measure)
    : CHelpText(
          [&listing](std::string_view line) {
              // The listing is captured by reference and must outlive this object.
              listing.AddLine(line);
              return true;
          },
          measure) {
}

CHelpText::CHelpText(LineConsumer consumer, const CTextMeasure& measure)
    : m_consumer(std::move(consumer)), m_measure(measure) {
}

std::string CHelpText::HelpFilePath(const CSettings& settings) {
    const std::string& language = settings.m_languageFolder;
    return settings.GetApplicationDirectory() + (language.empty() ? "" : "/" + language) +
           "/Help.txt";
}

std::string CHelpText::CantOpenText(const CStringSource& strings, const std::string& path) {
    return strings.String(IDS_CANT_OPEN_FILE) + "\n" + path;
}

std::string CHelpText::TooLargeText(const std::string& path) {
    return CMessageText::Quote(path) + " is too large: a text is read up to " +
           std::to_string(kMaxFileSize / (1024 * 1024)) + " MB";
}

// Lines are delivered as they are read, so some may have gone out before a false return. The
// message is then errorText for a file that cannot be opened or read, the size text for one over
// the limit, or empty when the consumer stopped; success leaves it alone.
bool CHelpText::ReadTextFile(const std::string& path, std::string_view errorText, int tabWidth,
                             int availableWidth, std::string& message) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        message = errorText;
        return false;
    }
    m_line.clear();
    m_continued = false;
    m_scan = {};
    m_wrapAt = kEarlyWrapSize;
    m_stopped = false;
    std::size_t total = 0;
    bool tooLarge = false;
    std::array<char, kReadBufferSize> buffer{};
    // A short last chunk sets the stream's fail state but still holds bytes, so gcount decides
    // whether to go on.
    while (!m_stopped && !tooLarge &&
           (file.read(buffer.data(), buffer.size()), file.gcount() > 0)) {
        auto count = static_cast<std::size_t>(file.gcount());
        // Text up to the limit is still delivered, and a file of exactly that size passes.
        if (total + count > kMaxFileSize) {
            count = kMaxFileSize - total;
            tooLarge = true;
        }
        total += count;
        for (std::size_t i = 0; i < count && !m_stopped; ++i) {
            // A run of ASCII text goes in at once.
            std::size_t plain = i;
            while (plain < count && IsPlainAscii(buffer[plain])) {
                ++plain;
            }
            m_line.append(buffer.data() + i, plain - i);
            i = plain;
            if (i == count) {
                break;
            }
            const char byte = buffer[i];
            if (byte == kTab) {
                // A negative width would turn into a huge count in the cast.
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
    // The last line may lack a line feed. After a final line feed both tests fail, so no extra
    // blank line appears.
    if (!m_stopped && (!m_line.empty() || m_continued)) {
        FinishLine(availableWidth);
    }
    // Gives the buffer's memory back, where clear() would usually keep it.
    std::string().swap(m_line);
    if (tooLarge) {
        message = TooLargeText(path);
        return false;
    }
    if (m_stopped) {
        message.clear();
        return false;
    }
    return true;
}

std::optional<std::size_t> CHelpText::WrapLine(std::string_view text, std::size_t start,
                                               int availableWidth) {
    // A fresh scan, with the text taken as complete, delivers one line; the result is where the
    // next one starts.
    Scan scan;
    std::size_t next = 0;
    if (WrapStep(text.substr(start), availableWidth, true, scan, next) == Step::Finished) {
        return std::nullopt;
    }
    return start + next;
}

// Takes words as long as they fit. With a width of 10 and one unit a character, "aaaa bbbb cc"
// reaches 4, then 9, then 12, so "aaaa bbbb" is delivered and next is 10, the first c.
CHelpText::Step CHelpText::WrapStep(std::string_view text, int availableWidth, bool complete,
                                    Scan& scan, std::size_t& next) {
    const std::size_t end = text.size();
    if (end == 0) {
        if (!complete) {
            return Step::NeedMore;
        }
        AddLine(" ");
        return Step::Finished;
    }
    for (;;) {
        const std::size_t wordStart = SkipSpaces(text, scan.end);
        const std::size_t wordEnd = FindWordEnd(text, wordStart);
        // The last word may continue in bytes not read yet; scan keeps the words already measured
        // for the next call.
        if (wordEnd == end && !complete) {
            return Step::NeedMore;
        }
        // The width of the line so far plus that of the blanks and the word: each word is
        // measured once.
        const long long sum = static_cast<long long>(scan.width) +
                              m_measure.GetTextWidth(text.substr(scan.end, wordEnd - scan.end));
        const int width = static_cast<int>(std::min<long long>(sum, INT_MAX));
        const bool firstWord = scan.end == 0;
        if (width < availableWidth) {
            if (wordEnd == end) {
                AddLine(text);
                scan = {};
                return Step::Finished;
            }
            scan = {wordEnd, width};
            continue;
        }
        scan = {};
        // An exactly full line ends here. A first word that is too wide gets a line of its own and
        // overflows, as there is no earlier word to break after.
        if (width == availableWidth || firstWord) {
            AddLine(text.substr(0, wordEnd));
            next = SkipSpaces(text, wordEnd);
            return next == end && complete ? Step::Finished : Step::Next;
        }
        AddLine(text.substr(0, TrimTrailingSpaces(text, 0, wordStart)));
        // Trailing blanks that overflow end the input line with its last word.
        next = wordStart;
        return wordStart == end ? Step::Finished : Step::Next;
    }
}

void CHelpText::AddLine(std::string_view line) {
    if (!m_stopped && !m_consumer(line)) {
        m_stopped = true;
    }
}

void CHelpText::DropLeadingSpaces() {
    // Blanks after a break may arrive only with later bytes. The first output line keeps its
    // indentation, and once words are scanned nothing may be erased, because m_scan.end counts
    // from the front of m_line.
    if (m_continued && m_scan.end == 0) {
        m_line.erase(0, SkipSpaces(m_line, 0));
    }
}

void CHelpText::WrapAvailable(int availableWidth) {
    DropLeadingSpaces();
    std::size_t start = 0;
    std::size_t next = 0;
    while (!m_stopped && WrapStep(std::string_view(m_line).substr(start), availableWidth, false,
                                  m_scan, next) == Step::Next) {
        start += next;
        m_continued = true;
        start = SkipSpaces(m_line, start);
    }
    // m_scan counts from start, so it still fits once the delivered text is gone.
    m_line.erase(0, start);
    // Waiting for the line to double keeps the rescans of one long word linear.
    m_wrapAt = std::max(2 * m_line.size(), kEarlyWrapSize);
}

void CHelpText::FinishLine(int availableWidth) {
    DropLeadingSpaces();
    // An empty input line still gives a blank line, but a continued one with nothing left has
    // already been delivered in full.
    if (!m_continued || !m_line.empty()) {
        std::string_view text = m_line;
        std::size_t next = 0;
        while (!m_stopped && WrapStep(text, availableWidth, true, m_scan, next) == Step::Next) {
            text.remove_prefix(next);
        }
    }
    m_line.clear();
    m_continued = false;
    m_scan = {};
    m_wrapAt = kEarlyWrapSize;
}

std::size_t CHelpText::SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

std::size_t CHelpText::FindWordEnd(std::string_view text, std::size_t pos) {
    // With no blank left, npos becomes the text's length and the word ends there.
    return std::min(text.find(' ', pos), text.size());
}

std::size_t CHelpText::TrimTrailingSpaces(std::string_view text, std::size_t begin,
                                          std::size_t pos) {
    while (pos > begin && text[pos - 1] == ' ') {
        --pos;
    }
    return pos;
}
