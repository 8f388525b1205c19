#pragma once

#include "help/textmeasure.h"
#include "report/listing.h"
#include "settings/settings.h"
#include "settings/stringsource.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int IDS_CANT_OPEN_FILE = 61453;
inline constexpr int kHelpTabWidth = 4;

// Reads a plain Windows-1252 text file, every input line word-wrapped to an available width
// measured through a CTextMeasure, into the listing or line by line to a consumer. Margins
// are the caller's: it passes the width the text may take. Time is linear in the text and
// memory bounded by the longest word, at any width.
class CHelpText {
public:
    // Takes each output line as it is wrapped; false stops the reading.
    using LineConsumer = std::function<bool(std::string_view)>;

    // Reading stops here, so that endless input (a device, a pipe) ends.
    static constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

    CHelpText(CListing& listing, const CTextMeasure& measure);
    CHelpText(LineConsumer consumer, const CTextMeasure& measure);

    // "Help.txt" in the application directory, or in its language folder.
    static std::string HelpFilePath(const CSettings& settings);
    // The message for a file that cannot be opened, in the strings in force.
    static std::string CantOpenText(const CStringSource& strings, const std::string& path);
    // The message for a file longer than kMaxFileSize.
    static std::string TooLargeText(const std::string& path);

    // Adds the file's lines; false when the file cannot be read, with the error text (empty
    // for none) in message, when it is too large, with TooLargeText (the lines before the
    // limit are added), or when the consumer stopped it, with no message. Text after the
    // last line feed is a line too.
    bool ReadTextFile(const std::string& path, std::string_view errorText, int tabWidth,
                      int availableWidth, std::string& message);

    // Adds one output line of the input line text, starting at start; the position where
    // the next output line starts, or nothing when the input line is finished.
    std::optional<std::size_t> WrapLine(std::string_view text, std::size_t start,
                                        int availableWidth);

private:
    enum class Step { Finished, Next, NeedMore };

    // How far an output line has been measured: every word up to end fits, and the text
    // from the line's start to end is width wide.
    struct Scan {
        std::size_t end = 0;
        int width = 0;
    };

    // One output line of text, which starts where the line starts; with an incomplete text it
    // adds nothing while the line could still depend on the text that follows, and keeps in
    // scan how far it got, so that no word is measured twice.
    Step WrapStep(std::string_view text, int availableWidth, bool complete, Scan& scan,
                  std::size_t& next);
    void WrapAvailable(int availableWidth);
    void FinishLine(int availableWidth);
    void AddLine(std::string_view line);
    // Continuation lines start with a word.
    void DropLeadingSpaces();

    static std::size_t SkipSpaces(std::string_view text, std::size_t pos);
    static std::size_t FindWordEnd(std::string_view text, std::size_t pos);
    static std::size_t TrimTrailingSpaces(std::string_view text, std::size_t begin,
                                          std::size_t pos);

    LineConsumer m_consumer;
    const CTextMeasure& m_measure;
    bool m_stopped = false;

    // The output line being read, from its start; the input line it belongs to goes on after
    // a line already taken from it when m_continued.
    std::string m_line;
    bool m_continued = false;
    Scan m_scan;
    std::size_t m_wrapAt = 0;
};
