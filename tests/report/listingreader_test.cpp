/*
 * Feeds bytes to CListingReader from memory and from disk and compares the lines that arrive in a
 * CListing. The stream tests cover line ends, tabs, both encodings and a very long line. The file
 * test reads one good file and then runs through paths that must fail, checking after each that
 * the listing from the good file is still there.
 */
#include "report/listingreader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Copies the lines into strings, so that whole listings compare with one EXPECT_EQ.
std::vector<std::string> Lines(const CListing& listing) {
    std::vector<std::string> lines;
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        lines.emplace_back(listing.GetLine(i));
    }
    return lines;
}

// The result of Read is not looked at; a failure would show through the lines alone.
std::vector<std::string> ReadBytes(const std::string& bytes) {
    std::istringstream in(bytes);
    CListing listing;
    CListingReader::Read(in, listing);
    return Lines(listing);
}

TEST(ListingReader, ReadsLinesAsASavedListingHoldsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A tab becomes four blanks whatever its column, and one carriage return before the line feed
    // is dropped: "b\r\r\n" keeps the first. The mark counts at the very start, elsewhere its
    // bytes are three Windows-1252 characters.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "A\r\n \r\nB\r\n", {"A", " ", "B"}},
        {"LF", "A\n\nB\n", {"A", " ", "B"}},
        {"last line without line feed", "A\nB", {"A", "B"}},
        {"tab as four blanks", "\tx\ty\n", {"    x    y"}},
        {"Windows-1252", "Wei\xDF \xE4\x80\n", {"Weiß ä€"}},
        {"lone carriage return kept", "a\rb\r\r\n", {"a\rb\r"}},
        {"final carriage return ends the line", "a\r", {"a"}},
        {"only a line feed", "\n", {" "}},
        {"UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF\xD0\x96"
         "1\tWei\xC3\x9F\r\n\xE2\x82\xAC",
         {"Ж1    Weiß", "€"}},
        {"a byte of no character after the mark",
         "\xEF\xBB\xBF\xFF"
         "a\xC3\n",
         {"\uFFFDa\uFFFD"}},
        {"the mark alone", "\xEF\xBB\xBF", {}},
        {"the mark's bytes further on", "a\xEF\xBB\xBF\n", {"a\u00EF\u00BB\u00BF"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBytes(c.bytes), c.lines) << c.name;
    }
}

TEST(ListingReader, ReadsLinesLongerThanItsBuffer) {
    // 204800 characters, with short neighbours to show that the lines around it stay apart.
    const std::string longLine(200 * 1024, 'x');
    const std::vector<std::string> lines = ReadBytes("a\r\n" + longLine + "\r\nb");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "b");
}

TEST(ListingReader, FileReplacesTheListingOrLeavesItUnchanged) {
    // Several worktrees run their suites at once.
    const fs::path folder =
        fs::temp_directory_path() / ("tamrik-listingreader-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "saved.txt";
    std::ofstream(file, std::ios::binary) << "one\r\ntwo\r\n";

    CListing listing;
    // Must be gone after the successful read, which replaces the lines and does not append.
    listing.AddLine("old");
    int error = 0;
    std::string message;
    ASSERT_TRUE(CListingReader::ReadFile(file, listing, error, message)) << message;
    EXPECT_EQ(Lines(listing), (std::vector<std::string>{"one", "two"}));

    const fs::path fifo = folder / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Failure {
        fs::path path;
        int error;
        const char* reason;
    };
    const Failure failures[] = {{folder / "missing.txt", ENOENT, "No such file or directory"},
                                {folder, EISDIR, "Is a directory"},
                                {file / "below-a-file.txt", ENOTDIR, "Not a directory"},
                                // Opening it would wait for a writer.
                                {fifo, EINVAL, "not a regular file"},
                                // Reading it would never end.
                                {"/dev/zero", EINVAL, "not a regular file"}};
    // Should the FIFO be opened after all, a writer comes and goes, so that the test fails
    // rather than hangs.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) {
            // Without a reader this open fails at once instead of waiting. If ReadFile is blocked
            // on the FIFO, it succeeds, and the close then gives the reader its end of file.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Uses EXPECT throughout: an ASSERT would return before the join, and destroying a running
    // std::thread ends the program.
    for (const Failure& f : failures) {
        EXPECT_FALSE(CListingReader::ReadFile(f.path, listing, error, message)) << f.path;
        EXPECT_EQ(error, f.error) << f.path;
        EXPECT_EQ(message, "cannot open \"" + f.path.string() + "\": " + f.reason);
        EXPECT_EQ(Lines(listing), (std::vector<std::string>{"one", "two"}));
    }
    // Must come before the join, since the writer loops until it sees this.
    done = true;
    writer.join();
    fs::remove_all(folder);
}
} // namespace
