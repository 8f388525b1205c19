/*
 * Each test runs the command-line program as a separate process and judges it only from outside:
 * by exit status, the bytes on its two output streams and the files it leaves. Nearly all runs go
 * through one helper, which shuts out the caller's terminal width and settings so that results do
 * not depend on the machine. Across the tests, status 0 means success, 2 refused arguments or a
 * help file that can't be opened, and 1 a failure during the work, such as an unwritable target or
 * oversized input. Expected reports come from golden files with LF line ends, while saved files
 * are checked for CRLF and Windows-1252 bytes.
 */
#include "help/helptext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// A status of -1 stands for a crash. It can't equal the 0, 1 or 2 the tests expect, so a crash is
// never mistaken for an ordinary refusal.
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program without $COLUMNS unless given, in the folder given or the current one,
// with its settings scopes in config/system and config/user (fresh and empty by default).
Result RunCli(const QStringList& arguments, const QString& folder = {}, const QString& columns = {},
              const QString& program = TAMRIK_CLI, const QString& config = {}) {
    // Must live until the function returns: its destructor deletes the folder, and the child may
    // look up its settings there at any time while it runs.
    const QTemporaryDir emptyConfig;
    const QString configRoot = config.isEmpty() ? emptyConfig.path() : config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited, so a COLUMNS exported by the calling shell would
    // otherwise change where help text wraps.
    environment.remove("COLUMNS");
    if (!columns.isEmpty()) {
        environment.insert("COLUMNS", columns);
    }
    // These two variables set the system-wide and the per-user settings folders. Without them the
    // preferences of whoever runs the tests could change languages or the help file that is found.
    environment.insert("XDG_CONFIG_DIRS", configRoot + "/system");
    environment.insert("XDG_CONFIG_HOME", configRoot + "/user");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // EXPECT, not ASSERT, because ASSERT returns without a value and so compiles only in void
    // functions. While waiting, QProcess also collects both output streams, so a child that prints
    // a lot does not stall on a full pipe.
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Opened without the Text flag, so CR LF pairs arrive unchanged and the line end checks see the
// real bytes. A file that can't be opened records a test failure and yields an empty array.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Returned by value, so a caller may call replace() on the result without touching anything
// shared.
QByteArray Golden(const char* name) {
    return ReadFile(QString(TAMRIK_SOURCE_DIR) + "/tests/golden/" + name);
}

// A complete genotype of five pairs, passed as one argument despite its spaces. Four pairs are
// refused as too few and seven as too many; a sixth such as sp[+]sp[+] is accepted.
const QString kParent = "Aa CC EE Gg PP";

TEST(CrossCommand, PrintsTheReportInEitherLanguage) {
    struct Case {
        QStringList arguments;
        const char* golden;
    };
    // The first two cases share a golden file, which fixes English as the default language. The
    // third puts the option before the parents, so options and parents may come in either order.
    const Case cases[] = {
        {{"cross", kParent, kParent, "--lang", "en"}, "cross_AaCCEEGgPP_en.txt"},
        {{"cross", kParent, kParent}, "cross_AaCCEEGgPP_en.txt"},
        {{"cross", "--lang", "de", kParent, "Aa CC EE Gg PP sp[+]sp[+]"},
         "cross_AaCCEEGgPP_de.txt"},
    };
    for (const Case& c : cases) {
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, Golden(c.golden)) << c.arguments.join(' ').toStdString();
    }
}

TEST(CrossCommand, SavesTheCrLfWindows1252Form) {
    QTemporaryDir folder;
    const QString english = folder.filePath("en.txt");
    const QString german = folder.filePath("de.txt");
    QFile existing(english); // replaced whole
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Filler that must vanish completely: if the program wrote over the file without truncating
    // it, leftover x bytes would break the comparison below.
    existing.write(QByteArray(10000, 'x'));
    // Closing flushes the filler before the child starts. Bytes still buffered here could
    // otherwise land on top of the finished report.
    existing.close();

    Result result = RunCli({"cross", kParent, kParent, "-o", english});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(english), Golden("cross_AaCCEEGgPP_en.txt").replace("\n", "\r\n"));

    result = RunCli({"cross", kParent, kParent, "--lang", "de", "-o", german});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QByteArray saved = ReadFile(german);
    // In Windows-1252 the letter ä is the single byte E4; in UTF-8 it is the pair C3 A4. That is
    // why a C3 byte below counts as a sign of the wrong encoding.
    EXPECT_TRUE(saved.contains("/// Wahrscheinlichkeiten der 4 Farbschl\xE4ge:\r\n"));
    EXPECT_TRUE(saved.contains("(kann sich \xE4ndern)\r\n"));
    EXPECT_FALSE(saved.contains('\xC3')) << "UTF-8 left in the saved form";
    EXPECT_EQ(saved.count("\r\n"), Golden("cross_AaCCEEGgPP_de.txt").count('\n'));
    // Hidden files are listed too, so a temporary file left behind by saving would show up.
    // entryList sorts by name, hence de before en.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"de.txt", "en.txt"}));
}

// Colour names are accepted in both languages within one command, without --lang: the English and
// the German name must give the same report as the written genotype.
TEST(CrossCommand, ColourNamesStandForTheirFirstPattern) {
    const Result byGenotype = RunCli({"cross", "aa C- E- G- P-", "aa C- E- G- P-"});
    ASSERT_EQ(byGenotype.status, 0) << byGenotype.err.toStdString();
    EXPECT_EQ(RunCli({"cross", "Black", "Schwarz"}).out, byGenotype.out);
    // Both parents begin with a dash, yet they must be taken as genotypes and not as options.
    const Result open = RunCli({"cross", "-- -- -- -- --", "-a -c[h] e[f]- -g PP Sp-"});
    EXPECT_EQ(open.status, 0) << open.err.toStdString();
    // The parents are written normalised: e[f]- becomes -e[f].
    EXPECT_TRUE(
        open.out.contains("    -a -c[h]    -e[f]    -g PP Sp-         undefined colour, spotted\n"))
        << open.out.data();
}

// A refusal means status 2, nothing on standard output, exactly one error line that names the
// culprit, and no output file even though one was asked for.
TEST(CrossCommand, RefusesBadInputWithoutWritingAFile) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    const Case cases[] = {
        {{"cross", "Aa CC EE Gg Px", kParent}, "\"Px\""},
        {{"cross", kParent, "Aa CC EE Gg"}, "too few loci"},
        {{"cross", kParent, "Aa CC EE Gg PP sp[+]sp[+] AA"}, "too many loci"},
        {{"cross", kParent, "Aa CC EE Gg PP SpSp"}, "\"SpSp\""},
        {{"cross", "Golden Agoti", kParent}, "\"Golden Agoti\""},
        {{"cross", kParent, kParent, "--frob"}, "frob"},
        {{"cross", kParent, kParent, "--lang", "fr"}, "\"fr\""},
        {{"cross", kParent}, "PARENT2"},
        {{"cross", kParent, kParent, "Black"}, "\"Black\""},
        {{"cross", kParent, kParent, "-o"}, "-o"},
        {{"match"}, "GENOTYPE"},
        {{"match", "Aa CC EE Gg Pq"}, "\"Pq\""},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QStringList arguments = c.arguments;
        // The case that ends in a bare -o stays as it is, since anything appended would supply the
        // value whose absence it tests. The match cases get no -o at all.
        if (arguments.first() == "cross" && !arguments.contains("-o")) {
            arguments << "-o" << folder.filePath("out.txt");
        }
        const Result result = RunCli(arguments);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(result.status, 2) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_TRUE(result.err.startsWith("tamrik-cli: ")) << what << ": " << result.err.data();
        EXPECT_TRUE(result.err.contains(c.named)) << what << ": " << result.err.data();
        EXPECT_EQ(result.err.count('\n'), 1) << what << ": " << result.err.data();
        // NoDotAndDotDot is needed because the entries "." and ".." would otherwise make every
        // folder count as non-empty.
        EXPECT_TRUE(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << what;
    }
}

TEST(CrossCommand, FailedWriteLeavesNoFile) {
    QTemporaryDir folder;
    QFile plain(folder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Makes "taken" a directory with something in it, so the last target is a path that no file
    // can be written to.
    ASSERT_TRUE(QDir(folder.path()).mkpath("taken/inside"));
    // Three ways to fail: the parent folder does not exist, the parent is a regular file, and the
    // target itself is a directory.
    for (const QString& target : {folder.filePath("missing/out.txt"),
                                  folder.filePath("plain/out.txt"), folder.filePath("taken")}) {
        const Result result = RunCli({"cross", kParent, kParent, "-o", target});
        EXPECT_EQ(result.status, 1) << target.toStdString();
        EXPECT_TRUE(result.err.contains(target.toUtf8())) << result.err.data();
        // Checked after each target, so the missing folder must not have been created and no
        // temporary file may remain beside the two original entries.
        EXPECT_EQ(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"plain", "taken"}));
        EXPECT_EQ(QFileInfo(folder.filePath("plain")).size(), 0);
    }
}

TEST(MatchCommand, NamesTheColourInEitherLanguage) {
    struct Case {
        QStringList arguments;
        const char* line;
    };
    // A genotype without a known colour is still a success with status 0. The Spsp[+] case prints
    // the bare colour name, without the ", spotted" that a cross report adds to a parent.
    const Case cases[] = {
        {{"match", "Aa CC EE Gg PP"}, "Golden Agouti\n"},
        {{"match", "aa CC EE G- PP", "--lang", "de"}, "Schwarz\n"},
        {{"match", "aa CC EE gg PP Spsp[+]", "--lang", "en"}, "Slate\n"},
        {{"match", "-- -- -- -- --"}, "undefined colour\n"},
    };
    for (const Case& c : cases) {
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.line) << c.arguments.join(' ').toStdString();
    }
}

TEST(ColoursCommand, PrintsTheWholeListOf334Lines) {
    QProcess shell;
    // Counts lines through a real shell pipe. The single quotes keep a program path with spaces in
    // one piece, and trimmed() drops the newline and any padding from wc.
    shell.start("sh", {"-c", QString("'%1' colours --lang en --ui en | wc -l").arg(TAMRIK_CLI)});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), "334");

    const Result english = RunCli({"colours", "--lang", "en", "--ui", "en"});
    EXPECT_EQ(english.status, 0) << english.err.toStdString();
    EXPECT_EQ(english.out, Golden("colourlist_en.txt"));
    EXPECT_EQ(english.err, "");
    // With empty settings and no options, both languages default to English.
    EXPECT_EQ(RunCli({"colours"}).out, english.out);
}

TEST(ColoursCommand, HeadingsInTheUiLanguageNamesInTheOutputLanguage) {
    const QList<QByteArray> mixed =
        RunCli({"colours", "--ui", "de", "--lang", "en"}).out.split('\n');
    // Guards the indexing below, which would be out of range if the program failed and printed
    // nothing.
    ASSERT_GT(mixed.size(), 6);
    EXPECT_EQ(mixed[0], "Velmora - Farbenliste");
    EXPECT_EQ(mixed[3], "--- Bekannte Farben: ---");
    EXPECT_EQ(mixed[5], "    A- C-       E-       G- P-  Golden Agouti");

    const QByteArray german = RunCli({"colours", "--lang", "de", "--ui", "en"}).out;
    EXPECT_TRUE(german.startsWith("Velmora - Colours Listing\n"));
    EXPECT_TRUE(german.contains("  Schwarzaugen-Wei\xC3\x9F\n")) << "UTF-8 output";
}

TEST(ColoursCommand, SavesTheCrLfWindows1252Form) {
    QTemporaryDir folder;
    const QString english = folder.filePath("en.txt");
    const Result result = RunCli({"colours", "-o", english});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(english), Golden("colourlist_en.txt").replace("\n", "\r\n"));

    const QString german = folder.filePath("de.txt");
    EXPECT_EQ(RunCli({"colours", "--lang", "de", "--ui", "de", "-o", german}).status, 0);
    const QByteArray saved = ReadFile(german);
    // The letter ß is the one byte DF in the saved file, against C3 9F on standard output in the
    // test above.
    EXPECT_TRUE(saved.contains("  Schwarzaugen-Wei\xDF\r\n"));
    EXPECT_EQ(saved.count("\r\n"), 334);

    const QString missing = folder.filePath("missing/out.txt");
    const Result failed = RunCli({"colours", "-o", missing});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains(missing.toUtf8())) << failed.err.data();
}

TEST(ColoursCommand, EnglishHeadingsNeedTheEnglishResourceSet) {
    QTemporaryDir folder;
    const QString alone = folder.filePath("tamrik-cli");
    // QFile::copy keeps the permissions, so the copy can be run. It stands alone in its folder:
    // English headings then fail and name the resource file, while German ones still work.
    ASSERT_TRUE(QFile::copy(TAMRIK_CLI, alone));
    const Result english = RunCli({"colours", "--ui", "en"}, {}, {}, alone);
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.out, "");
    EXPECT_TRUE(english.err.contains("VlmLocal.rcc")) << english.err.data();
    const Result german = RunCli({"colours", "--ui", "de"}, {}, {}, alone);
    EXPECT_EQ(german.status, 0);
    EXPECT_TRUE(german.out.startsWith("Velmora - Farbenliste\n"));
}

TEST(HelpCommand, WrapsTheFileToTheWidth) {
    QTemporaryDir folder;
    QFile file(folder.filePath("Help.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one.
    file.write("Gr\xFC\xDF"
               "e aus der Hilfe\r\n\r\n\tfour\n" +
               QByteArray(100, 'x') + " " + QByteArray(70, 'y') + " z");
    file.close();

    const Result narrow = RunCli({"help", "--width", "10", file.fileName()});
    EXPECT_EQ(narrow.status, 0) << narrow.err.toStdString();
    // Width counts characters, not bytes: "Grüße aus" is 9 characters but 11 bytes in UTF-8, and
    // still fits in 10. An empty line comes out as one space, a tab as four, and a word longer
    // than the width stays whole on its own line.
    EXPECT_EQ(narrow.out, "Grüße aus\nder Hilfe\n \n    four\n" + QByteArray(100, 'x') + "\n" +
                              QByteArray(70, 'y') + "\nz\n");

    // Help.txt of the current folder, as wide as $COLUMNS, else 80 off a terminal.
    const QByteArray wide = "Grüße aus der Hilfe\n \n    four\n" + QByteArray(100, 'x') + "\n";
    // The 70 y, a space and z make 72 characters: they share a line at the default 80 and are
    // split at 70.
    EXPECT_EQ(RunCli({"help"}, folder.path()).out, wide + QByteArray(70, 'y') + " z\n");
    EXPECT_EQ(RunCli({"help"}, folder.path(), "70").out, wide + QByteArray(70, 'y') + "\nz\n");
}

TEST(HelpCommand, AFileThatCannotBeOpenedIsNamed) {
    EXPECT_EQ(RunCli({"help", "/nonexistent/Help.txt"}).err,
              "tamrik-cli: Can't open file: \"/nonexistent/Help.txt\"\n");
    // Without a path or a registered installation the program falls back to the current folder,
    // and the root folder is expected to hold no Help.txt. Both problems are then reported,
    // whereas the explicit path above gives only the second message.
    const Result none = RunCli({"help"}, QDir::rootPath());
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "tamrik-cli: Error number 2 Velmora has not been installed properly. Or "
                        "it has been removed from the registry. You can safely delete it. You "
                        "can also still use it. Some functions may not work though. No user "
                        "preferences get (re-)stored.\n"
                        "tamrik-cli: Can't open file: \"./Help.txt\"\n");
}

TEST(HelpCommand, ReadsHelpTxtOfTheInstallationAndLeavesThePreferences) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Tamrik"));
    ASSERT_TRUE(QDir(root.path()).mkpath("config/system/Kestrane Software"));
    ASSERT_TRUE(QDir(root.path()).mkpath("config/user/Kestrane Software"));
    // ASSERT inside the lambda leaves only the lambda, not the test. The file is closed when the
    // lambda returns, so the bytes are on disk before the program starts.
    const auto write = [&root](const QString& path, const QByteArray& bytes) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Tamrik/Help.txt", "Installed help\n");
    // A decoy: it would be printed if the current folder took precedence over the installation
    // folder named in the settings.
    write("Help.txt", "Help of the working folder\n");
    // Spaces in section and key names are written as %20, the escaping QSettings uses in its INI
    // files.
    write("config/system/Kestrane Software/Velmora.conf",
          "[Version%202.2]\nApplication%20Directory=" + QFile::encodeName(root.filePath("Tamrik")) +
              "\n");
    const QByteArray preferences = "[Version%202.2]\nLanguage%20button%20index=1\n";
    write("config/user/Kestrane Software/Velmora.conf", preferences);

    const Result result = RunCli({"help"}, root.path(), {}, TAMRIK_CLI, root.filePath("config"));
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Installed help\n");
    EXPECT_EQ(result.err, "");
    // Compared byte for byte, so even rewriting the same preferences in another layout would fail.
    EXPECT_EQ(ReadFile(root.filePath("config/user/Kestrane Software/Velmora.conf")), preferences);
}

TEST(HelpCommand, EndlessOrHugeInputEndsWithOneLine) {
    QTemporaryDir folder;
    const QString sparse = folder.filePath("huge.txt");
    QFile file(sparse);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit that reads as zeros, without writing that much
    // data. The cast comes first so that the addition is done in 64 bits.
    ASSERT_TRUE(file.resize(static_cast<qint64>(CHelpText::kMaxFileSize) + 1));
    file.close();
    for (const QString& path : {sparse, QString("/dev/zero")}) {
        const Result result = RunCli({"help", path});
        EXPECT_EQ(result.status, 1) << path.toStdString();
        EXPECT_TRUE(result.err.contains("too large")) << result.err.left(200).data();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.left(200).data();
        // The text before the limit was printed: one word of NUL bytes, each escaped.
        EXPECT_EQ(result.out.size(), 4 * static_cast<qsizetype>(CHelpText::kMaxFileSize) + 1);
        EXPECT_TRUE(result.out.startsWith("\\x00\\x00"));
    }
}

TEST(HelpCommand, PrintsLinesWhileTheInputGoesOn) {
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath("pipe"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QProcess process;
    process.start(TAMRIK_CLI, {"help", "--width", "40", QFile::decodeName(fifo)});
    QFile input(QFile::decodeName(fifo));
    // Opening a FIFO for writing blocks until a reader has it open, so the child must be started
    // first. Unbuffered sends each line straight into the pipe.
    ASSERT_TRUE(input.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // More than any output buffer, with the input still open afterwards.
    const QByteArray line = "The first line of the help text\n";
    // Sends 4000 lines of 32 bytes, 128000 in all. Nothing reads the child's output during this
    // loop, so a much larger count could fill both pipes and leave the two processes waiting for
    // each other.
    for (int i = 0; i < 4000; ++i) {
        ASSERT_EQ(input.write(line), line.size());
    }
    QByteArray out;
    // Stops at the first complete line. A program that held its output until the end of its input
    // would run into the 10 second limit here.
    while (!out.contains(line) && process.waitForReadyRead(10000)) {
        out += process.readAllStandardOutput();
    }
    EXPECT_TRUE(out.startsWith(line)) << out.left(100).data();
    // Closing the only writer gives the child its end of file; without it the wait below would
    // time out.
    input.close();
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(Commands, ListingCommandsRefuseBadInputOnOneLine) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    // Where an option's value is refused, the expected text includes the option's name, so the
    // message must say which option was wrong and not just repeat the value.
    const Case cases[] = {
        {{"colours", "--lang", "fr"}, "\"fr\" for --lang"},
        {{"colours", "--ui", "xx"}, "\"xx\" for --ui"},
        {{"colours", "extra"}, "\"extra\""},
        {{"colours", "--bogus"}, "bogus"},
        {{"colours", "-o"}, "-o"},
        {{"help", "--width", "0"}, "\"0\" for --width"},
        {{"help", "--width", "abc"}, "\"abc\" for --width"},
        {{"help", "--width"}, "--width"},
        {{"help", "a.txt", "b.txt"}, "\"b.txt\""},
        {{"help", "/nonexistent/Help.txt"}, "/nonexistent/Help.txt"},
    };
    for (const Case& c : cases) {
        const Result result = RunCli(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.status, 2) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_TRUE(result.err.startsWith("tamrik-cli: ")) << what << ": " << result.err.data();
        EXPECT_TRUE(result.err.contains(c.named)) << what << ": " << result.err.data();
        EXPECT_EQ(result.err.count('\n'), 1) << what << ": " << result.err.data();
    }
}

// Asking for help succeeds even where required arguments are absent, as with cross and match here,
// and the usage line must name the command that was asked about.
TEST(Commands, HelpGoesToStandardOutput) {
    for (const QStringList& arguments :
         {QStringList{"cross", "--help"}, QStringList{"match", "-h"},
          QStringList{"colours", "--help"}, QStringList{"help", "-h"}}) {
        const Result result = RunCli(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.startsWith("Usage: tamrik-cli " + arguments.first().toUtf8()))
            << result.out.data();
    }
}
} // namespace
