/*
 * Checks saves through CAtomicFile::Write in a real folder: what the target holds afterwards, what
 * kind of file it still is, and which names lie beside it. The fixture makes a new temporary
 * folder per test, and Entries lists it so that a leftover working file shows as an extra name.
 * Failures come from real obstacles in the file system or from CWriteFault and CWriteAccess
 * objects, which the tests confine to a block so that later steps run without them. Checks that
 * need root or device nodes skip or adapt where these are not to be had.
 */
#include "report/atomicfile.h"

#include "report/writeaccess.h"
#include "report/writefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Line ends of two bytes and a line holding just a space, so translated line ends or trimmed
// blanks would show.
const std::string kBytes = "Wildagouti\r\n \r\n";

// A file that cannot be opened reads as empty, so a missing file fails the comparison instead of
// throwing.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Opening truncates an existing file in place, which keeps its links and mode. The temporary
    // stream closes at the end of the statement, so the bytes are in the file when the function
    // returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directory returns false when the folder exists already. Another number is then
        // drawn, so two runs at once do not share a folder and delete each other's files.
        do {
            folder = fs::temp_directory_path() /
                     ("tamrik-atomic-" + std::to_string(std::random_device()()));
        } while (!fs::create_directory(folder));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::set<std::string> Entries() const {
        std::set<std::string> entries;
        // Walks subfolders too, since a save through a link may write in the folder of the link's
        // target. Links themselves are listed but not followed.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            entries.insert(entry.path().lexically_relative(folder).string());
        }
        return entries;
    }

    bool Save(const fs::path& path) { return CAtomicFile::Write(path, kBytes, error); }

    fs::path folder;
    std::string error;
};

TEST_F(AtomicFileTest, SavesThroughLinksAndUnderAnyName) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        std::string saveAs;
        std::string content; // the name that must hold the saved bytes
        std::set<std::string> entries;
    };
    // 255 bytes is the longest name the usual Linux file systems take, so a working file named by
    // adding to the target's name could not be created.
    const std::string longName(255, 'n');
    // The bytes E4 and FF do not form valid UTF-8 here, so the name must pass through as plain
    // bytes.
    const std::string notUtf8 = "Erg\xE4\xFF.txt";
    const Case cases[] = {
        {"plain new file", [](const fs::path&) {}, "new.txt", "new.txt", {"new.txt"}},
        {"symbolic link",
         [](const fs::path& f) {
             WriteFile(f / "real.txt", "old");
             // The target is relative and counts from the link's folder, not from the working
             // directory of the test.
             fs::create_symlink("real.txt", f / "link.txt");
         },
         "link.txt",
         "real.txt",
         {"real.txt", "link.txt"}},
        {"chain of links into another folder",
         [](const fs::path& f) {
             fs::create_directory(f / "sub");
             WriteFile(f / "sub" / "real.txt", "old");
             // The chain mixes both kinds of target: b holds a full path, and a holds a relative
             // one.
             fs::create_symlink(f / "sub" / "real.txt", f / "b");
             fs::create_symlink("b", f / "a");
         },
         "a",
         "sub/real.txt",
         {"a", "b", "sub", "sub/real.txt"}},
        {"dangling link",
         [](const fs::path& f) {
             fs::create_directory(f / "sub");
             // The target does not exist yet, so the save must create sub/later.txt and leave the
             // link in place.
             fs::create_symlink("sub/later.txt", f / "link");
         },
         "link",
         "sub/later.txt",
         {"link", "sub", "sub/later.txt"}},
        {"hard link",
         [](const fs::path& f) {
             // Longer than the new bytes, so a file written in place without being cut to length
             // would keep a tail of the old text.
             WriteFile(f / "one.txt", "old content, longer than the new one.......");
             fs::create_hard_link(f / "one.txt", f / "two.txt");
         },
         "one.txt",
         "two.txt",
         {"one.txt", "two.txt"}},
        {"name of 255 bytes", [](const fs::path&) {}, longName, longName, {longName}},
        {"name that is not UTF-8",
         [&](const fs::path& f) { WriteFile(f / notUtf8, "old"); },
         notUtf8,
         notUtf8,
         {notUtf8}},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder, as Entries is compared with the full list of
        // names.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.prepare(folder);
        EXPECT_TRUE(Save(folder / c.saveAs)) << c.what << ": " << error;
        EXPECT_EQ(ReadFile(folder / c.content), kBytes) << c.what;
        EXPECT_EQ(Entries(), c.entries) << c.what;
    }
}

TEST_F(AtomicFileTest, LinksStayLinksAndHardLinksStayOneFile) {
    WriteFile(folder / "real.txt", "old");
    fs::create_symlink("real.txt", folder / "link.txt");
    // The link leads to a file of two names, so this save has to follow the link and also keep
    // both names on one file.
    fs::create_hard_link(folder / "real.txt", folder / "hard.txt");
    ASSERT_TRUE(Save(folder / "link.txt")) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(fs::read_symlink(folder / "link.txt"), "real.txt");
    // Equal bytes would not prove it: equivalent asks whether both names still lead to the same
    // file.
    EXPECT_TRUE(fs::equivalent(folder / "real.txt", folder / "hard.txt"));
    EXPECT_EQ(ReadFile(folder / "hard.txt"), kBytes);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissionBits) {
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0755), fs::perms(0600)}) {
        WriteFile(folder / "result.txt", "old");
        // Set outright, because the mode of a newly created file depends on the umask of whoever
        // runs the test.
        fs::permissions(folder / "result.txt", mode);
        ASSERT_TRUE(Save(folder / "result.txt")) << error;
        EXPECT_EQ(fs::status(folder / "result.txt").permissions(), mode);
        EXPECT_EQ(ReadFile(folder / "result.txt"), kBytes);
    }
}

TEST_F(AtomicFileTest, AFileItsUserMayNotWriteIsRefusedAndKept) {
    const fs::path file = folder / "result.txt";
    fs::create_symlink("result.txt", folder / "link.txt");
    int errorNumber = 0;
    const auto save = [&](const fs::path& path) {
        return CAtomicFile::Write(path, kBytes, error, errorNumber);
    };
    {
        // While this object lives, saves are judged as an ordinary user's, so the refusals below
        // are expected even when root runs the test.
        const CWriteAccess ordinaryUser;
        for (const fs::path& path : {file, folder / "link.txt"}) {
            WriteFile(file, "old");
            fs::permissions(file, fs::perms(0444));
            EXPECT_FALSE(save(path)) << path;
            EXPECT_EQ(errorNumber, EACCES);
            // The message gives the path the caller passed, so a save through the link names the
            // link and not its target.
            EXPECT_EQ(error, "cannot save \"" + path.string() + "\": the file is read-only");
            EXPECT_EQ(ReadFile(file), "old");
            EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
            EXPECT_EQ(Entries(), (std::set<std::string>{"link.txt", "result.txt"}));
        }
        // The owner's write bit is all the ordinary user needs.
        fs::permissions(file, fs::perms(0644));
        ASSERT_TRUE(save(file)) << error;
        EXPECT_EQ(ReadFile(file), kBytes);
    }
    // The real check: root replaces the file and keeps its mode, anyone else may not.
    WriteFile(file, "old");
    fs::permissions(file, fs::perms(0444));
    // Outside the block the outcome depends on who runs the test, so the expected result, bytes
    // and mode are worked out for both cases.
    EXPECT_EQ(save(file), geteuid() == 0) << error;
    EXPECT_EQ(ReadFile(file), geteuid() == 0 ? kBytes : "old");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
}

// A FIFO would hold the save until something reads it: a save of a file refuses it at once,
// and one that asks for streams writes into it.
TEST_F(AtomicFileTest, AFifoIsRefusedAtOnceUnlessStreamsAreAsked) {
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("pipe", folder / "link");
    for (const fs::path& path : {fifo, folder / "link"}) {
        // Should the save wait for a reader, one comes after two seconds.
        std::promise<void> returned;
        // Opening a FIFO for writing blocks until there is a reader. Without this thread, a save
        // that tried it would hang the test instead of failing it.
        std::thread reader([&fifo, done = returned.get_future()] {
            if (done.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
                std::array<char, 64> drained{};
                const int fd = ::open(fifo.c_str(), O_RDONLY);
                // Reads until the writer closes its end, so a save that got as far as writing can
                // finish.
                while (::read(fd, drained.data(), drained.size()) > 0) {
                }
                ::close(fd);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        int errorNumber = 0;
        const bool saved = CAtomicFile::Write(path, kBytes, error, errorNumber);
        // Must come before the join. Otherwise the thread times out and opens the FIFO itself,
        // where it would block for want of a writer.
        returned.set_value();
        reader.join();
        EXPECT_FALSE(saved) << path;
        // A save that had waited for the helper would take at least two seconds, so one second
        // tells the two apart.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
        EXPECT_EQ(errorNumber, EINVAL);
        EXPECT_EQ(error, "cannot save \"" + path.string() + "\": not a regular file");
    }
    // Without O_NONBLOCK this open would wait for a writer. Held open, it gives the save the
    // reader it needs, and the 15 bytes fit in the pipe's buffer until they are read.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(CAtomicFile::Write(fifo, kBytes, error, CAtomicFile::Target::FileOrStream))
        << error;
    // One byte more than expected, so anything written beyond kBytes shows as a longer string.
    std::string received(kBytes.size() + 1, '\0');
    const ssize_t count = ::read(reader, received.data(), received.size());
    ::close(reader);
    // A failed read returns -1, which becomes length 0 and fails the comparison rather than a huge
    // size.
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    EXPECT_EQ(received, kBytes);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(), (std::set<std::string>{"link", "pipe"}));
}

TEST_F(AtomicFileTest, DevicesAreRefusedUnlessStreamsAreAsked) {
    // Stand-ins for /dev/null and /dev/full in the test's own folder.
    struct Case {
        const char* name;
        unsigned int minor;
        bool saved;
        const char* reason;
    };
    const Case cases[] = {{"null", 3, true, ""}, {"full", 7, false, "No space left on device"}};
    for (const Case& c : cases) {
        const fs::path device = folder / c.name;
        // Making device nodes takes a privilege that many users and containers lack, so the test
        // skips there.
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
            GTEST_SKIP() << "no device nodes can be made here";
        }
        EXPECT_FALSE(Save(device)) << c.name;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << c.name << ": " << error;
        // Clears the refusal's text, so the check after the next save cannot be met by an old
        // message.
        error.clear();
        EXPECT_EQ(CAtomicFile::Write(device, kBytes, error, CAtomicFile::Target::FileOrStream),
                  c.saved)
            << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // The save must write into the device, not put a regular file in its place.
        EXPECT_TRUE(fs::is_character_file(device)) << c.name;
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"full", "null"}));
}

// A file of two names is written in place, but only once its new bytes are safe: a disk that
// fills on the way leaves both names with every old byte.
TEST_F(AtomicFileTest, AHardLinkedFileKeepsItsOldBytesWhenTheSaveFails) {
    const fs::path one = folder / "one.txt";
    const fs::path two = folder / "two.txt";
    const std::string old = "animal,sire\nA,\nB,A\n";
    // One new content is shorter than the 19 old bytes and one far longer, so both a leftover tail
    // and a file that has to grow are covered.
    for (const std::string& made : {std::string("short"), std::string(100000, 'x')}) {
        const CAtomicFile::Pieces pieces = [&](const std::function<void(std::string_view)>& write) {
            // Two pieces, so a fault can also fall between them or inside the second.
            write(made.substr(0, 3));
            write(made.substr(3));
        };
        // The faults come at the very start, one byte into the second piece and exactly between
        // the two.
        for (const auto& [errorNumber, before] : {std::pair{ENOSPC, 0}, {ENOSPC, 4}, {EIO, 3}}) {
            fs::remove_all(folder);
            fs::create_directory(folder);
            WriteFile(one, old);
            fs::create_hard_link(one, two);
            {
                // Ends with the block, so the files are read back and the next round is prepared
                // without the fault.
                const CWriteFault failing(errorNumber, before);
                EXPECT_FALSE(CAtomicFile::Write(one, pieces, error)) << before;
            }
            EXPECT_NE(error.find(std::generic_category().message(errorNumber)), std::string::npos)
                << error;
            EXPECT_EQ(ReadFile(one), old) << made.size() << " " << before;
            EXPECT_EQ(ReadFile(two), old) << made.size() << " " << before;
            EXPECT_EQ(Entries(), (std::set<std::string>{"one.txt", "two.txt"}));
        }
        // The same pieces without a fault must go through, which shows that the refusals above
        // came from the fault alone.
        ASSERT_TRUE(CAtomicFile::Write(one, pieces, error)) << error;
        EXPECT_EQ(ReadFile(two), made);
        EXPECT_TRUE(fs::equivalent(one, two));
        EXPECT_EQ(Entries(), (std::set<std::string>{"one.txt", "two.txt"}));
    }
}

// Root saving a user's file leaves it the user's, in place or replaced.
TEST_F(AtomicFileTest, ASavedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file away";
    }
    // chown takes any number, so no account with this id has to exist.
    constexpr uid_t kNobody = 65534;
    const fs::path file = folder / "register.csv";
    // A file with one name is replaced and one with two names is written in place, so both ways of
    // saving must keep the owner.
    for (const bool hardLinked : {false, true}) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        WriteFile(file, "old");
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        fs::permissions(file, fs::perms(0640));
        if (hardLinked) {
            fs::create_hard_link(file, folder / "other.csv");
        }
        // Root does the saving, so a new file put in place would be root's unless its owner and
        // group were set to the old ones.
        ASSERT_TRUE(Save(file)) << error;
        struct stat saved {};
        ASSERT_EQ(::stat(file.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_uid, kNobody) << hardLinked;
        EXPECT_EQ(saved.st_gid, kNobody) << hardLinked;
        // The mask drops the file type bits of st_mode and leaves the permission, set-id and
        // sticky bits.
        EXPECT_EQ(saved.st_mode & 07777, 0640U) << hardLinked;
        EXPECT_EQ(ReadFile(file), kBytes);
    }
}

TEST_F(AtomicFileTest, FailedSaveLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        std::string saveAs;
        const char* reason;
    };
    const Case cases[] = {
        {"folder below a file", [](const fs::path& f) { WriteFile(f / "plain", "old"); },
         "plain/result.txt", "Not a directory"},
        {"a folder in the way",
         [](const fs::path& f) { fs::create_directories(f / "result.txt" / "inside"); },
         "result.txt", "Is a directory"},
        {"a loop of links",
         [](const fs::path& f) {
             // a leads to b and b back to a, so following the links never reaches a file.
             fs::create_symlink("b", f / "a");
             fs::create_symlink("a", f / "b");
         },
         "a", "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.prepare(folder);
        // Taken after the case is prepared, so the comparison at the end covers whatever obstacle
        // it set up.
        const std::set<std::string> before = Entries();
        EXPECT_FALSE(Save(folder / c.saveAs)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The message must name the file asked for as well as the reason.
        EXPECT_NE(error.find(c.saveAs), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(Entries(), before) << c.what;
    }
}

// Bytes made piece by piece are saved in order, made once, and a piece that cannot be written
// fails the save with the old file kept, wherever in the pieces the disk fills.
TEST_F(AtomicFileTest, BytesMadePieceByPieceAreSavedWholeOrNotAtAll) {
    // Includes an empty piece, which must neither end the save nor add bytes, and one far longer
    // than the rest.
    const std::vector<std::string> made = {"Wild", "", "agouti\r\n", std::string(5000, 'x')};
    int calls = 0;
    const CAtomicFile::Pieces pieces = [&](const std::function<void(std::string_view)>& write) {
        ++calls;
        for (const std::string& piece : made) {
            write(piece);
        }
    };
    const fs::path file = folder / "table.tsv";
    WriteFile(file, "old");
    ASSERT_TRUE(CAtomicFile::Write(file, pieces, error)) << error;
    EXPECT_EQ(ReadFile(file), "Wildagouti\r\n" + std::string(5000, 'x'));
    // Checked before the loop below, where further saves call pieces again and raise the count.
    EXPECT_EQ(calls, 1);
    // The disk fills before the first byte, inside "Wild", inside "agouti" and within the long run
    // of x, which starts after 12 bytes.
    for (const std::size_t before : {0, 2, 6, 2000}) {
        WriteFile(file, "old");
        {
            const CWriteFault full(ENOSPC, before);
            EXPECT_FALSE(CAtomicFile::Write(file, pieces, error)) << before;
        }
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(file), "old") << before;
        // The unfinished bytes must not stay behind under another name either.
        EXPECT_EQ(Entries(), std::set<std::string>{"table.tsv"}) << before;
    }
}
} // namespace
