/*
 * Checks how a Windows-1252 text file becomes wrapped UTF-8 lines, passed either to a listing or
 * to a callback. Most tests write bytes into a temporary directory, read them back through
 * ReadTextFile and compare the collected lines. WrapWhole takes a second way, wrapping the same
 * text in memory, so that reading a file piece by piece can be held against it. Other tests cover
 * error messages, the size limit, the amount of text measured and a consumer that ends the reading
 * early.
 */
#include "help/helptext.h"

#include "help/charactermeasure.h"

#include "../support/teststrings.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Copies the lines into strings of their own, so the result stays valid when the listing is
// cleared for the next read.
std::vector<std::string> Lines(const CListing& listing) {
    std::vector<std::string> lines;
    for (int line = 0; line < listing.GetLineCount(); ++line) {
        lines.emplace_back(listing.GetLine(line));
    }
    return lines;
}

class HelpTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests that run at the same time in different processes
        // apart. The directory is removed first in case an earlier run with the same id left files
        // behind.
        m_dir = fs::temp_directory_path() /
                ("tamrik-help-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& bytes, const std::string& name = "Help.txt") const {
        const fs::path path = m_dir / name;
        // Binary mode keeps CR and LF exactly as given. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before the path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::vector<std::string> Read(const std::string& bytes, int width) {
        // Needed because a test may read several times, and lines of an earlier read would
        // otherwise come first in the result.
        listing.Clear();
        std::string message;
        EXPECT_TRUE(reader.ReadTextFile(Write(bytes), "error", kHelpTabWidth, width, message));
        return Lines(listing);
    }

    // Wraps one input line in memory, as the reader does at a line feed.
    std::vector<std::string> WrapWhole(const std::string& text, int width) const {
        CListing whole;
        CHelpText wrapper(whole, measure);
        // WrapLine returns the offset at which the next output line starts, or nothing when the
        // text is used up. Starting from 0 means even an empty text is passed to it once.
        for (std::optional<std::size_t> next = 0; next;) {
            next = wrapper.WrapLine(text, *next, width);
        }
        return Lines(whole);
    }

    fs::path m_dir;
    CCharacterMeasure measure;
    CListing listing;
    // Must stay below the measure and the listing, as members are constructed in order of
    // declaration and the reader is built from both.
    CHelpText reader{listing, measure};
};

struct WrapCase {
    const char* name;
    std::string bytes;
    int width;
    std::vector<std::string> lines;
};

TEST_F(HelpTextTest, ReadsAndWrapsAsTheWindowShowsIt) {
    // At width 9, "aaa bbb" and its two blanks fill the line, so "ccc" would end at 12 and starts
    // a new one; the blanks at the break vanish. Trailing blanks are kept only if the whole line
    // fits: "abc def" with four blanks is 11 wide, cut at 9 and kept at 12. An empty input line
    // comes out as one blank. The literal is split after \xDF because the following e would be
    // read as another hex digit.
    const std::vector<WrapCase> cases = {
        {"empty file", "", 80, {}},
        {"empty lines", "a\n\nb\n\n\n", 80, {"a", " ", "b", " ", " "}},
        {"LF line ends", "one two\nthree\n", 80, {"one two", "three"}},
        {"CR LF line ends", "one two\r\nthree\r\n", 80, {"one two", "three"}},
        {"CR anywhere", "o\rne\r\r\n", 80, {"one"}},
        {"tab as four blanks", "\tx\ty\n", 80, {"    x    y"}},
        {"fitting line kept with its blanks", "  hello   world  \n", 80, {"  hello   world  "}},
        {"paragraph broken before the overflowing word",
         "aaa bbb  ccc ddd eee\n",
         9,
         {"aaa bbb", "ccc ddd", "eee"}},
        {"indentation stays on the first line only",
         "    aaa bbb ccc\n",
         11,
         {"    aaa bbb", "ccc"}},
        {"over-wide word alone", "a verylongword b\n", 5, {"a", "verylongword", "b"}},
        {"over-wide first word", "verylongword  b\n", 5, {"verylongword", "b"}},
        {"line exactly as wide", "abc def ghi\n", 7, {"abc def", "ghi"}},
        {"exactly as wide with blanks after", "abc def   \n", 7, {"abc def"}},
        {"overflowing trailing blanks dropped", "abc def    \n", 9, {"abc def"}},
        {"fitting trailing blanks kept", "abc def    \n", 12, {"abc def    "}},
        {"only blanks", "   \n", 80, {"   "}},
        {"last line without a line feed", "first\nlast", 80, {"first", "last"}},
        {"final line feed adds nothing", "first\n", 80, {"first"}},
        {"Windows-1252 decoded",
         "Gr\xFC\xDF"
         "e \x80 \x93x\x94\n",
         80,
         {"Grüße € “x”"}},
        {"undefined Windows-1252 bytes kept", "\x81\x9F\n", 80, {"\xC2\x81\xC5\xB8"}},
        {"characters, not bytes, measured", "\xE4\xE4\xE4 \xE4\xE4 b\n", 6, {"äää ää", "b"}},
    };
    for (const WrapCase& test : cases) {
        EXPECT_EQ(Read(test.bytes, test.width), test.lines) << test.name;
    }
}

TEST_F(HelpTextTest, AFileThatCannotBeReadGivesFalseAndTheMessage) {
    const CTestStrings english(LanguageEnglish);
    const CTestStrings german(LanguageGerman);
    const std::string missing = (m_dir / "none" / "Help.txt").string();
    EXPECT_EQ(CHelpText::CantOpenText(english, missing), "Can't open file:\n" + missing);
    EXPECT_EQ(CHelpText::CantOpenText(german, missing), "Kann Datei nicht öffnen:\n" + missing);

    // The first path lies in a directory that does not exist; the second is itself a directory, so
    // it exists but has no text to read.
    for (const std::string& path : {missing, m_dir.string()}) {
        listing.Clear();
        listing.AddLine("kept");
        std::string message;
        EXPECT_FALSE(reader.ReadTextFile(path, CHelpText::CantOpenText(english, path),
                                         kHelpTabWidth, 80, message))
            << path;
        EXPECT_EQ(message, "Can't open file:\n" + path);
        // A failed read must leave the listing as it was, without clearing or adding lines.
        EXPECT_EQ(Lines(listing), std::vector<std::string>{"kept"});
    }
    // The old value must be overwritten even when the caller's error text is empty.
    std::string message = "old";
    EXPECT_FALSE(reader.ReadTextFile(missing, "", kHelpTabWidth, 80, message));
    EXPECT_EQ(message, "");
}

TEST_F(HelpTextTest, HelpFileLivesInTheApplicationDirectory) {
    CSettings settings(800, 600);
    EXPECT_EQ(CHelpText::HelpFilePath(settings), "./Help.txt");
    settings.m_applicationDirectory = "/opt/Tamrik";
    EXPECT_EQ(CHelpText::HelpFilePath(settings), "/opt/Tamrik/Help.txt");
}

TEST_F(HelpTextTest, LongLinesWrapWhileReadingAsIfReadWhole) {
    // The fixed seed gives the same text in each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const int width : {1, 9, 37, 80}) {
        // Words and blank runs of every length, across many read blocks and no line feed.
        std::string text;
        while (text.size() < 200000) {
            // One turn in four draws 0 to 39 blanks, the others 1 to 3. A draw of 0 joins two
            // words into a longer one.
            text.append(random() % 4 == 0 ? random() % 40 : random() % 3 + 1, ' ');
            // Word lengths run from 1 to twice the width, for example 1 to 18 at width 9, so words
            // that fit and words that are too wide both occur.
            text.append(random() % (2 * static_cast<unsigned>(width)) + 1, 'w');
        }
        EXPECT_EQ(Read(text, width), WrapWhole(text, width)) << width;
        // Checks that nothing of the long line is carried over past its line feed.
        EXPECT_EQ(Read(text + "\nnext", width).back(), "next") << width;
    }
}

TEST_F(HelpTextTest, AHugeWordStandsAloneAndTheTextGoesOn) {
    const std::string word(3'000'000, 'x');
    // The word offers no blank to break at and must come out whole, while the blanks on both sides
    // of it fall away at the breaks.
    const std::vector<std::string> lines = Read("a " + word + "   b\n", 80);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], word);
    EXPECT_EQ(lines[2], "b");
}

TEST_F(HelpTextTest, ABinaryFileReadsIntoBoundedLines) {
    std::mt19937 random(8);
    std::string bytes;
    for (int i = 0; i < 1 << 20; ++i) {
        bytes.push_back(static_cast<char>(random() % 256));
    }
    const int width = 40;
    const std::vector<std::string> lines = Read(bytes, width);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // Holds for empty input lines too, as they are shown as a single blank.
        ASSERT_FALSE(line.empty());
        // Only a single word may be wider than the width.
        if (measure.GetTextWidth(line) > width) {
            // The search for a blank begins at the first other character, so an indented word
            // passes. For a line of blanks alone both searches give npos, which passes as well.
            EXPECT_EQ(line.find(' ', line.find_first_not_of(' ')), std::string::npos) << line;
        }
    }
}

// Counts how much text is measured, to show that no word is measured twice.
class CCountingMeasure : public CTextMeasure {
public:
    int GetTextWidth(std::string_view text) const override {
        // Counts bytes, to be comparable with the size of the text, while the width returned is in
        // characters.
        m_measured += text.size();
        return m_measure.GetTextWidth(text);
    }

    // Mutable because the measuring method is const in the interface and still has to count.
    mutable std::size_t m_measured = 0;

private:
    CCharacterMeasure m_measure;
};

TEST_F(HelpTextTest, MeasuresEveryWordOnceAtAnyWidth) {
    std::string words;
    while (words.size() < 300000) {
        words += "word ";
    }
    struct Case {
        const char* what;
        std::string text;
        int width;
    };
    // At INT_MAX nothing wraps, so the line grows to the full text. Measuring it from its start
    // for each of the 60,000 words would add up to about 9 billion bytes, far above the limit of
    // twice the 300,000 read.
    const Case cases[] = {
        {"one line of words at the widest width", words + "\n", INT_MAX},
        {"one line without a line feed", words, INT_MAX},
        {"one line at a width of many words", words, 100000},
        {"short lines", "a b c\nd e\n" + words.substr(0, 1000) + "\n", 7},
        {"a huge word after a blank", " " + std::string(300000, 'x') + " y", INT_MAX},
    };
    for (const Case& c : cases) {
        CCountingMeasure counting;
        std::size_t lines = 0;
        // This constructor takes a callback instead of a listing; returning true asks for the next
        // line.
        CHelpText counted(
            [&lines](std::string_view) {
                ++lines;
                return true;
            },
            counting);
        std::string message;
        ASSERT_TRUE(counted.ReadTextFile(Write(c.text), "error", kHelpTabWidth, c.width, message));
        EXPECT_GT(lines, 0U) << c.what;
        // A word that ends an output line is measured again at the start of the next.
        EXPECT_LE(counting.m_measured, 2 * c.text.size()) << c.what;
    }
    // Measured in pieces, the lines come out as measured whole.
    EXPECT_EQ(Read(words, 100000), WrapWhole(words, 100000));
}

TEST_F(HelpTextTest, ReadingStopsAtTheSizeLimit) {
    // Sparse files of NUL bytes: one word as long as the file.
    const std::string exact = Write("", "exact.txt");
    // Growing the file fills it with zero bytes. Exactly kMaxFileSize is still accepted, and one
    // byte more is not.
    fs::resize_file(exact, CHelpText::kMaxFileSize);
    const std::string over = Write("", "over.txt");
    fs::resize_file(over, CHelpText::kMaxFileSize + 1);
    struct Case {
        std::string path;
        bool read;
    };
    // /dev/zero never ends and has no useful file size, so the limit has to apply to the bytes
    // actually read.
    const Case cases[] = {{exact, true}, {over, false}, {"/dev/zero", false}};
    for (const Case& c : cases) {
        std::size_t bytes = 0;
        CHelpText counted(
            [&bytes](std::string_view line) {
                bytes += line.size();
                return true;
            },
            measure);
        std::string message;
        EXPECT_EQ(counted.ReadTextFile(c.path, "error", kHelpTabWidth, 80, message), c.read)
            << c.path;
        EXPECT_EQ(message, c.read ? "" : CHelpText::TooLargeText(c.path)) << c.path;
        // What was read before the limit is there.
        EXPECT_EQ(bytes, CHelpText::kMaxFileSize) << c.path;
    }
    EXPECT_NE(CHelpText::TooLargeText("/dev/zero").find("too large"), std::string::npos);
}

TEST_F(HelpTextTest, TheConsumerTakesLinesAsTheyComeAndCanStop) {
    std::vector<std::string> taken;
    CHelpText stopping(
        [&taken](std::string_view line) {
            taken.emplace_back(line);
            // Turns false with the second line, which ends the reading.
            return taken.size() < 2;
        },
        measure);
    std::string message = "old";
    // Width 4 splits "two three", so the stop falls in the middle of an input line and "three" and
    // "four" are not delivered. The result is false, as for an error, but the message is emptied
    // although an error text was passed in.
    EXPECT_FALSE(
        stopping.ReadTextFile(Write("one\ntwo three\nfour\n"), "error", kHelpTabWidth, 4, message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(taken, (std::vector<std::string>{"one", "two"}));
}

TEST(CharacterMeasureTest, CountsCodePoints) {
    const CCharacterMeasure measure;
    EXPECT_EQ(measure.GetTextWidth(""), 0);
    EXPECT_EQ(measure.GetTextWidth("abc "), 4);
    // Seven characters but eleven bytes in UTF-8, as ü and ß take two each and € takes three.
    EXPECT_EQ(measure.GetTextWidth("Grüße €"), 7);
}
} // namespace
