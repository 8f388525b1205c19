/*
 * Fills CListing stores, then checks them by line lookup, by the bytes they write to a stream, and
 * by the files they save. The stream tests compare exact bytes in the default form and in the
 * AnyScript form, and the latter output also goes back through CListingReader to come out as the
 * same lines. The file tests share the ListingSave fixture, which gives each test a new folder and
 * a store of two lines, so that the folder's content afterwards shows what Save left behind.
 */
#include "report/listing.h"

#include "report/listingreader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Uses WriteTo's default form; the count it returns, the number of replacements, is handed on when
// the caller passes a pointer.
std::string Saved(const CListing& listing, int* replaced = nullptr) {
    std::ostringstream out;
    const int count = listing.WriteTo(out);
    if (replaced != nullptr) {
        *replaced = count;
    }
    return out.str();
}

// Binary mode keeps CR LF as written. A file that cannot be opened also gives an empty string, so
// an empty result does not prove that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Listing, StoresBlankLinesAsOneSpace) {
    CListing listing;
    listing.AddLine("");
    listing.AddLine("   ");
    // Counts of zero and below add nothing, so the total is 1 + 1 + 2 = 4.
    listing.AddBlankLines(2);
    listing.AddBlankLines(0);
    listing.AddBlankLines(-1);
    ASSERT_EQ(listing.GetLineCount(), 4);
    EXPECT_EQ(listing.GetLine(0), " ");
    EXPECT_EQ(listing.GetLine(1), "   ");
    EXPECT_EQ(listing.GetLine(2), " ");
    EXPECT_EQ(listing.GetLine(3), " ");
    listing.Clear();
    EXPECT_EQ(listing.GetLineCount(), 0);
    EXPECT_EQ(Saved(listing), "");
}

TEST(Listing, KeepsEveryLineApartInItsBuffer) {
    // Lines of many lengths, lines copied from the store itself while it grows, and lines
    // written in place with more room than they take or none of it.
    CListing listing;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        // With i = 5 the line is "in place 5"; with i = 16 nothing is written before EndLine, and
        // the store must hold one space as for an empty AddLine.
        if (i % 11 == 5) {
            const std::string text = i % 2 == 0 ? "" : "in place " + std::to_string(i);
            char* const start = listing.BeginLine(200);
            std::copy(text.begin(), text.end(), start);
            // EndLine takes the position just past the last character written, which is how the
            // store learns the length.
            listing.EndLine(start + text.size());
            expected.push_back(text.empty() ? " " : text);
        } else if (i % 7 == 3) {
            const std::string copy(listing.GetLine(i / 2));
            listing.AddLine(listing.GetLine(i / 2));
            expected.push_back(copy);
        } else {
            // Lengths run from 1 to 300, so this branch adds no empty line.
            expected.push_back(std::string(static_cast<std::size_t>(i % 300 + 1),
                                           static_cast<char>('a' + i % 26)));
            listing.AddLine(expected.back());
        }
    }
    ASSERT_EQ(listing.GetLineCount(), 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(listing.GetLine(i), expected[static_cast<std::size_t>(i)]) << i;
    }
    // Lines added after Clear count from 0 again.
    listing.Clear();
    listing.AddLine("after");
    EXPECT_EQ(listing.GetLine(0), "after");
}

TEST(Listing, AddsLinesWrittenInPlaceInBlocks) {
    // More lines than one block of ends, with room enough to outgrow the first buffer, among
    // lines added singly: each keeps its own text and none runs into the next.
    CListing listing;
    listing.AddLine("before");
    std::vector<std::string> written;
    for (std::size_t i = 0; i < 1000; ++i) {
        // At most three digits and 97 letters, so the longest text has 100 characters and fits the
        // 120 asked for below.
        written.push_back(std::to_string(i) +
                          std::string(i % 97 + 1, static_cast<char>('a' + i % 26)));
    }
    // The callback gets the index of a line and the place to write it, and returns the end of what
    // it wrote.
    listing.AddLines(written.size(), 120, [&](std::size_t index, char* out) {
        const std::string& text = written[index];
        std::fill_n(out, 120, '#'); // the room beyond the line is the next line's to overwrite
        return std::copy(text.begin(), text.end(), out);
    });
    // A count of zero must add no line, not even a blank one: 1 + 1000 + 0 + 1 makes the 1002
    // expected below.
    listing.AddLines(0, 120, [](std::size_t, char* out) { return out; });
    listing.AddLine("after");
    ASSERT_EQ(listing.GetLineCount(), 1002);
    EXPECT_EQ(listing.GetLine(0), "before");
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Shifted by one, because "before" holds index 0.
        ASSERT_EQ(listing.GetLine(static_cast<int>(i) + 1), written[i]) << i;
    }
    EXPECT_EQ(listing.GetLine(1001), "after");
}

TEST(Listing, WritesEveryLineWithCrLf) {
    CListing listing;
    listing.AddLine("A");
    listing.AddLine("");
    listing.AddLine("B");
    EXPECT_EQ(Saved(listing), "A\r\n \r\nB\r\n");
}

TEST(Listing, WritesWindows1252Bytes) {
    struct Case {
        const char* line;
        std::string bytes;
        // Counts one for a whole character without a place in Windows-1252, however many bytes it
        // takes in UTF-8, but one for each byte of a broken sequence: \xC3 gives one and \xE2\x82
        // two, together 3.
        int replaced;
    };
    const Case cases[] = {
        {"Farbschläge", "Farbschl\xE4ge\r\n", 0},
        {"Weiß ÄÖÜäöü ÿ", "Wei\xDF \xC4\xD6\xDC\xE4\xF6\xFC \xFF\r\n", 0},
        {"€ – ‰ Ÿ", "\x80 \x96 \x89 \x9F\r\n", 0},
        {"Ω x ✓", "? x ?\r\n", 2},
        {"bad \xC3 and \xE2\x82", "bad ? and ??\r\n", 3},
        {"\xED\xA0\x80", "???\r\n", 3}, // an encoded surrogate is not a character
    };
    for (const Case& c : cases) {
        CListing listing;
        listing.AddLine(c.line);
        // Starts at a value no case expects, so a 0 must come from WriteTo.
        int replaced = -1;
        EXPECT_EQ(Saved(listing, &replaced), c.bytes) << c.line;
        EXPECT_EQ(replaced, c.replaced) << c.line;
    }
}

// Ids of any script are kept: in Windows-1252 while it holds them all, else in UTF-8 after a
// byte-order mark, which the reader takes back as the same lines.
TEST(Listing, ListingsOfAnyScriptLoseNoCharacter) {
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    const Case cases[] = {
        {{"Weiß €", "A1"}, "Wei\xDF \x80\r\nA1\r\n"},
        {{"Ж1 Я1", "Α1 Weiß"}, "\xEF\xBB\xBFЖ1 Я1\r\nΑ1 Weiß\r\n"},
        {{"x", "", "✓"}, "\xEF\xBB\xBFx\r\n \r\n\xE2\x9C\x93\r\n"},
        // Not even in the first program's own form, whose bytes would read as the mark.
        {{"ï»¿ is no mark"}, "\xEF\xBB\xBFï»¿ is no mark\r\n"},
    };
    for (const Case& c : cases) {
        CListing listing;
        for (const std::string& line : c.lines) {
            listing.AddLine(line);
        }
        std::ostringstream out;
        // The result is 0 in all cases, since UTF-8 takes over where Windows-1252 would need a
        // replacement.
        EXPECT_EQ(listing.WriteTo(out, CListing::Form::AnyScript), 0);
        EXPECT_EQ(out.str(), c.bytes) << c.lines[0];
        // The three characters are EF BB BF in Windows-1252, the same bytes as the mark, so the
        // default form must switch to UTF-8 here too.
        if (c.lines[0].starts_with("ï»¿")) {
            EXPECT_EQ(Saved(listing), c.bytes);
        }
        std::istringstream in(out.str());
        CListing read;
        ASSERT_TRUE(CListingReader::Read(in, read));
        ASSERT_EQ(read.GetLineCount(), listing.GetLineCount());
        for (int i = 0; i < read.GetLineCount(); ++i) {
            // Compared with the store and not with c.lines, because the empty line is held as one
            // space.
            EXPECT_EQ(read.GetLine(i), listing.GetLine(i)) << c.lines[0];
        }
    }
}

class ListingSave : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directory returns false when the folder is already there, and then another number
        // is drawn; other errors throw, so the loop does not spin on them.
        do {
            folder = fs::temp_directory_path() /
                     ("tamrik-listing-" + std::to_string(std::random_device()()));
        } while (!fs::create_directory(folder));
        listing.AddLine("Wildagouti");
        listing.AddLine("");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Gives bare names from the top level of the folder. The iterator's order is unspecified, so
    // the tests compare with a single entry.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            entries.push_back(entry.path().filename());
        }
        return entries;
    }

    fs::path folder;
    CListing listing;
    std::string message;
};

TEST_F(ListingSave, ReplacesTheFileWhole) {
    const fs::path target = folder / "result.txt";
    // The old content is far longer than the 15 bytes saved over it, so any remainder would show.
    // The stream is a temporary, closed at the end of this statement and thus before Save.
    std::ofstream(target) << std::string(5000, 'x');
    ASSERT_TRUE(listing.Save(target, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(ReadFile(target), "Wildagouti\r\n \r\n");
    // A second entry here would be a temporary file left behind.
    EXPECT_EQ(Entries(), std::vector<fs::path>{"result.txt"});
}

TEST_F(ListingSave, SavesAnEmptyStoreAsAnEmptyFile) {
    listing.Clear();
    ASSERT_TRUE(listing.Save(folder / "empty.txt", message)) << message;
    // Checked apart from the size, as saving no lines must still create the file.
    EXPECT_TRUE(fs::exists(folder / "empty.txt"));
    EXPECT_EQ(fs::file_size(folder / "empty.txt"), 0u);
}

TEST_F(ListingSave, SaysSoWhenCharactersWereReplaced) {
    listing.AddLine("Ω");
    // A replaced character does not make Save fail; the message carries the notice instead.
    ASSERT_TRUE(listing.Save(folder / "result.txt", message));
    EXPECT_NE(message.find("1 character"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(folder / "result.txt"), "Wildagouti\r\n \r\n?\r\n");
}

TEST_F(ListingSave, FailsIntoAFolderThatCannotExist) {
    // A regular file stands where the target needs a folder, hence ENOTDIR.
    std::ofstream(folder / "plain") << "a file";
    const fs::path target = folder / "plain" / "result.txt";
    int errorNumber = 0;
    EXPECT_FALSE(listing.Save(target, message, errorNumber));
    EXPECT_EQ(errorNumber, ENOTDIR);
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(Entries(), std::vector<fs::path>{"plain"});
    EXPECT_EQ(ReadFile(folder / "plain"), "a file");
}

TEST_F(ListingSave, LeavesNoTemporaryWhenTheRenameFails) {
    // A folder that is not empty cannot be replaced by a file.
    fs::create_directories(folder / "result.txt" / "inside");
    int errorNumber = 0;
    EXPECT_FALSE(listing.Save(folder / "result.txt", message, errorNumber));
    // Renaming a file onto a folder fails with EISDIR, and that number must reach the caller even
    // though the temporary is removed as well.
    EXPECT_EQ(errorNumber, EISDIR);
    EXPECT_NE(message.find("result.txt"), std::string::npos) << message;
    EXPECT_EQ(Entries(), std::vector<fs::path>{"result.txt"});
    EXPECT_TRUE(fs::is_directory(folder / "result.txt" / "inside"));
}
} // namespace
