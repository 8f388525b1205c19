// What tamrik-cli says and where: the exit status when standard output fails, genotypes in
// every spelling of blanks and tabs, messages on one short line, file names as bytes. The
// runs go through sh, which can close standard output and pass bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <set>

namespace {
struct Result {
    // Stays -1 when the shell itself was ended by a signal. Otherwise it is the status of the
    // script's last command.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the shell script with $CLI the program, in folder, with fresh settings scopes.
Result RunShell(const QString& script, const QString& folder = {}) {
    // Declared before the process, so the folder is deleted only after the process object is gone.
    const QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Scripts write "$CLI" in double quotes, so a path with blanks in it remains one word.
    environment.insert("CLI", TAMRIK_CLI);
    environment.insert("XDG_CONFIG_DIRS", config.filePath("system"));
    environment.insert("XDG_CONFIG_HOME", config.filePath("user"));
    // The width of the caller's terminal must not decide where lines are wrapped.
    environment.remove("COLUMNS");
    QProcess process;
    process.setProcessEnvironment(environment);
    // An empty folder name leaves the shell in the working directory of the test program.
    process.setWorkingDirectory(folder);
    process.start("sh", {"-c", script});
    EXPECT_TRUE(process.waitForFinished(30000)) << script.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The single quotes are part of the text: they make the shell pass the whole genotype as one
// argument.
const QString kParent = "'Aa CC EE Gg PP'";

// Covers the subcommands as well as the options and the call without arguments, since each of them
// prints something and must notice that it was lost.
TEST(CliOutput, ExitsOneWhenStandardOutputCannotBeWritten) {
    QTemporaryDir folder;
    const QString help = folder.filePath("Help.txt");
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Some help\n");
    // Puts the text on disk before the first run reads it. The destructor would do so only at the
    // end of the test.
    file.close();
    const QStringList commands = {
        "match " + kParent,
        "--help",
        "--version",
        "",
        "cross --help",
        "match --help",
        "colours --help",
        "help --help",
        "cross " + kParent + " " + kParent,
        "colours",
        "help '" + help + "'",
    };
    // /dev/full can be opened, but each write to it fails as on a full disk. With >&- there is no
    // descriptor 1 at all, and a file the program opens may then be given that number.
    for (const QString& sink : {QString(">/dev/full"), QString(">&-")}) {
        for (const QString& command : commands) {
            const Result result = RunShell("\"$CLI\" " + command + " " + sink);
            const std::string what = (command + " " + sink).toStdString();
            EXPECT_EQ(result.status, 1) << what;
            EXPECT_EQ(result.err, "tamrik-cli: cannot write to standard output\n") << what;
        }
    }
}

TEST(CliOutput, GenotypesSplitAtAnyRunOfBlanksAndTabsInEveryCommand) {
    struct Case {
        const char* what;
        // In the C++ text "\\t" is a backslash and a t. Only printf in the shell turns the two
        // into a tab.
        QString written; // printf's %b form
        QString canonical;
    };
    const Case cases[] = {
        {"tabs", "Aa\\tCC\\tEE\\tGg\\tPP", kParent},
        {"runs of both, at both ends", " \\tAa \\t CC\\t\\tEE  Gg PP\\t ", kParent},
        {"open alleles first, with tabs", "--\\t--\\t--\\t--\\t--", "'-- -- -- -- --'"},
        {"six open loci, mixed", "--\\t--  --\\t-- -- --", "'-- -- -- -- -- --'"},
    };
    for (const Case& c : cases) {
        for (const QString& command : {QString("match %1"), QString("cross %1 %1")}) {
            // The double quotes around $(...) are needed. Without them the shell would split the
            // genotype at its blanks and tabs, and the program would get several arguments.
            const QString genotype = "\"$(printf '%b' '" + c.written + "')\"";
            // One call of arg fills both %1 of the cross command, so the two parents are the same
            // genotype. The %b that it brings along is no place marker and stays as it is.
            const Result written = RunShell("\"$CLI\" " + command.arg(genotype));
            const Result canonical = RunShell("\"$CLI\" " + command.arg(c.canonical));
            EXPECT_EQ(written.status, 0) << c.what << ": " << written.err.data();
            EXPECT_EQ(written.err, "") << c.what;
            EXPECT_EQ(canonical.status, 0) << c.what << ": " << canonical.err.data();
            // Two empty outputs would be equal as well, so there has to be something to compare.
            EXPECT_FALSE(written.out.isEmpty()) << c.what;
            EXPECT_EQ(written.out, canonical.out) << c.what << ": " << command.toStdString();
        }
    }
}

TEST(CliOutput, EveryMessageIsOneShortLine) {
    // Pads a zero to 5000 digits, far more than the 300 bytes a message may have.
    const QString longToken = "$(printf '%05000d' 0)";
    struct Case {
        const char* what;
        QString arguments; // shell words
        QByteArray shown;  // a part of the message
    };
    // The last column tells how a message shows what it cannot print as it is. A text too long is
    // cut with an ellipsis (E2 80 A6 in UTF-8), a line feed becomes a backslash and an n, and a
    // byte that is not UTF-8 becomes its hexadecimal form: octal 377 is shown as \xFF.
    const Case cases[] = {
        {"long genotype", "match " + longToken, "\xE2\x80\xA6"},
        {"line feed in a genotype", "match \"$(printf 'Aa CC EE Gg P\\nP')\"", "P\\nP"},
        {"line feed in a colour name", "cross \"$(printf 'Golden\\nAgouti')\" " + kParent,
         "\"Golden\\nAgouti\""},
        {"long colour name", "cross " + longToken + " " + kParent, "\xE2\x80\xA6"},
        {"language not UTF-8", "colours --lang \"$(printf '\\377')\"", "\"\\xFF\""},
        {"width with a line feed", "help --width \"$(printf '1\\n2')\"", "\"1\\n2\""},
        {"long unknown option", "colours --" + longToken, "\xE2\x80\xA6"},
        {"long unknown command", longToken, "\xE2\x80\xA6"},
        {"long unexpected argument", "colours " + longToken, "\xE2\x80\xA6"},
        {"help file named in bytes", "help \"$(printf '/nonexistent/\\377\\nx')\"",
         "/nonexistent/\\xFF\\nx"},
        {"output file with a line feed",
         "cross " + kParent + " " + kParent + " -o \"$(printf '/nonexistent/a\\nb')\"",
         "\"/nonexistent/a\\nb\""},
    };
    for (const Case& c : cases) {
        const Result result = RunShell("\"$CLI\" " + c.arguments);
        EXPECT_NE(result.status, 0) << c.what;
        EXPECT_TRUE(result.err.startsWith("tamrik-cli: ")) << c.what << ": " << result.err.data();
        // One line feed in all, and that at the end, makes the message a single line.
        EXPECT_EQ(result.err.count('\n'), 1) << c.what << ": " << result.err.data();
        EXPECT_TRUE(result.err.endsWith('\n')) << c.what;
        EXPECT_LE(result.err.size(), 300) << c.what << ": " << result.err.left(300).data();
        EXPECT_TRUE(result.err.contains(c.shown)) << c.what << ": " << result.err.data();
        // fromUtf8 puts a replacement character in the place of bytes it cannot decode, so only
        // valid UTF-8 comes back the same.
        EXPECT_EQ(QString::fromUtf8(result.err).toUtf8(), result.err) << c.what; // valid UTF-8
    }
}

// ulimit -v counts in KiB: 100000 of them are about 98 MiB of address space, for the shell and for
// the program it starts. The && keeps the program from running when the limit could not be set.
TEST(CliOutput, RunningOutOfMemoryIsOneLineAndExitOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
    // Room to start, not to hold the 64 MB word of NUL bytes that /dev/zero gives.
    const Result result = RunShell("ulimit -v 100000 && \"$CLI\" help /dev/zero >/dev/null");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tamrik-cli: out of memory\n");
}

TEST(CliOutput, QtWarningsStayOffStandardError) {
    // A hand-edited value that Qt cannot load as a variant.
    QTemporaryDir root;
    const QString conf = root.filePath("system/Kestrane Software/Velmora.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(conf).absolutePath()));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The doubled backslashes leave the escapes as text in the file, and it is the settings reader
    // that turns them into bytes.
    file.write(
        "[Version%202.2]\nApplication%20Directory=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6Bogus\\0)\n");
    file.close();
    // The assignment in front of the command replaces, for this run only, the XDG_CONFIG_DIRS that
    // RunShell has set.
    const Result result =
        RunShell("XDG_CONFIG_DIRS='" + root.filePath("system") + "' \"$CLI\" help", root.path());
    EXPECT_FALSE(result.err.contains("QVariant")) << result.err.data();
    // An empty standard error splits into one empty line, which fails the check. So the program
    // has to say something, and each line of it has to be its own.
    for (const QByteArray& line : result.err.trimmed().split('\n')) {
        EXPECT_TRUE(line.startsWith("tamrik-cli: ")) << line.data();
    }
}

TEST(CliOutput, FileNamesThatAreNotUtf8AreKeptAsBytes) {
    QTemporaryDir folder;
    // The same bytes as in the scripts, which write them in octal: 344 is E4 (3 * 64 + 4 * 8 + 4 =
    // 228) and 377 is FF. Neither is valid UTF-8 in this place.
    const std::string name = "Erg\xE4\xFF.txt";
    const Result saved = RunShell("\"$CLI\" cross " + kParent + " " + kParent +
                                      " -o \"$(printf 'Erg\\344\\377.txt')\"",
                                  folder.path());
    EXPECT_EQ(saved.status, 0) << saved.err.data();
    // Listed with std::filesystem, which gives the names as bytes. Comparing the whole set also
    // shows that no second file with a converted name was made.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString())) {
        entries.insert(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::set<std::string>{name});

    const Result read = RunShell("\"$CLI\" help \"$(printf 'Erg\\344\\377.txt')\"", folder.path());
    EXPECT_EQ(read.status, 0) << read.err.data();
    // Only the first line, with its line feed, is compared, as wrapping may change the longer
    // lines that follow.
    const Result printed = RunShell("\"$CLI\" cross " + kParent + " " + kParent);
    // The saved listing read back as a help text: its lines, wrapped to 80.
    EXPECT_TRUE(read.out.startsWith(printed.out.left(printed.out.indexOf('\n') + 1)))
        << read.out.left(200).data();
    // QTemporaryDir cannot name it.
    std::filesystem::remove(std::filesystem::path(folder.path().toStdString()) / name);
}
} // namespace
