#pragma once

#include "help/textmeasure.h"
#include "report/listing.h"
#include "settings/settings.h"
#include "settings/stringsource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int IDS_CANT_OPEN_FILE = 61453;
inline constexpr int kHelpTabWidth = 4;

// Reads a plain Windows-1252 text file into the listing, every input line word-wrapped to an
// available width measured through a CTextMeasure. Margins are the caller's: it passes the
// width the text may take.
class CHelpText {
public:
    CHelpText(CListing& listing, const CTextMeasure& measure);

    // "Help.txt" in the application directory.
    static std::string HelpFilePath(const CSettings& settings);
    // The message for a file that cannot be opened, in the strings in force.
    static std::string CantOpenText(const CStringSource& strings, const std::string& path);

    // Adds the file's lines to the listing; false when the file cannot be read, with the
    // error text (empty for none) in message. Text after the last line feed is a line too.
    bool ReadTextFile(const std::string& path, std::string_view errorText, int tabWidth,
                      int availableWidth, std::string& message);

    // Adds one output line of the input line text, starting at start; the position where
    // the next output line starts, or nothing when the input line is finished.
    std::optional<std::size_t> WrapLine(std::string_view text, std::size_t start,
                                        int availableWidth);

private:
    enum class Step { Finished, Next, NeedMore };

    // One output line; with an incomplete text it adds nothing while the line could still
    // depend on the text that follows.
    Step WrapStep(std::string_view text, std::size_t start, int availableWidth, bool complete,
                  std::size_t& next);
    void WrapAvailable(int availableWidth);
    void FinishLine(int availableWidth);

    static std::size_t SkipSpaces(std::string_view text, std::size_t pos);
    static std::size_t FindWordEnd(std::string_view text, std::size_t pos);
    static std::size_t TrimTrailingSpaces(std::string_view text, std::size_t begin,
                                          std::size_t pos);

    CListing& m_listing;
    const CTextMeasure& m_measure;

    // The input line read so far, less the output lines already taken from its front.
    std::string m_line;
    bool m_continued = false;
    std::size_t m_wrapAt = 0;
};
