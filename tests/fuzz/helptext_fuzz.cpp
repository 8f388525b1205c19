// Any bytes as the help file, wrapped at any width: the reader keeps every word in order,
// stores no empty line, and only a single word ever overflows the width.
#include "help/charactermeasure.h"
#include "help/helptext.h"
#include "report/windows1252.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Runs of separators yield no empty words, so texts that differ only in line breaks and
// indentation compare equal. A tab is not a separator here, so raw bytes go through Decoded first.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is emptied before the next
                // word is gathered.
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// The text the reader sees: tabs widened, carriage returns dropped, bytes as UTF-8.
std::string Decoded(std::string_view bytes, int tabWidth) {
    std::string text;
    for (const char byte : bytes) {
        if (byte == '\t') {
            text.append(static_cast<std::size_t>(tabWidth), ' ');
        } else if (byte != '\r') {
            // The cast keeps bytes from 0x80 up from arriving as negative numbers where char is
            // signed.
            CWindows1252::AppendAsUtf8(static_cast<unsigned char>(byte), text);
        }
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Widths run from 0 to 99 and tab widths from 0 to 8. With a tab width of 0, "a<tab>b" decodes
    // to the single word "ab".
    const int width = data[0] % 100;
    const int tabWidth = data[1] % 9;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    static const std::string path = "/tmp/tamrik_helptext_fuzz_" + std::to_string(getpid());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    CListing listing;
    const CCharacterMeasure measure;
    CHelpText reader(listing, measure);
    std::string message;
    if (!reader.ReadTextFile(path, "cannot open", tabWidth, width, message)) {
        std::abort();
    }

    std::string shown;
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        const std::string_view line = listing.GetLine(i);
        if (line.empty()) {
            std::abort();
        }
        const std::size_t firstWord = line.find_first_not_of(' ');
        // Indentation does not count as a word, and a line of spaces alone may also exceed the
        // width.
        const bool oneWord = firstWord == std::string_view::npos ||
                             line.find(' ', firstWord) == std::string_view::npos;
        if (measure.GetTextWidth(line) > width && !oneWord) {
            std::abort();
        }
        // The line feed keeps the last word of one line from joining the first of the next.
        shown.append(line).push_back('\n');
    }
    if (Words(shown) != Words(Decoded(bytes, tabWidth))) {
        std::abort();
    }
    return 0;
}
