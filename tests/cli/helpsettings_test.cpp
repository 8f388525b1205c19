// How tamrik-cli help finds the installation: by reading the settings, never by creating or
// waiting on anything, whatever the environment holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {
struct Result {
    // Stays -1 for a program that crashed, so a crash can't pass for an exit code that a test
    // expects.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs "tamrik-cli help" in folder with the environment as edited.
Result RunHelp(const QString& folder, const std::function<void(QProcessEnvironment&)>& edit) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A COLUMNS inherited from the terminal that runs the tests could otherwise reach the program
    // and make its output depend on that terminal.
    environment.remove("COLUMNS");
    // The edit comes after the common changes, so a case can replace or remove any variable,
    // COLUMNS included.
    edit(environment);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(TAMRIK_CLI, {"help"});
    // The limit turns a program that blocks on its settings into a failed test. A program still
    // running then is killed when the QProcess is destroyed.
    EXPECT_TRUE(process.waitForFinished(30000)) << "tamrik-cli help did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Returns nothing because ASSERT_TRUE can only be used in a void function. It ends this function
// alone, not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lists everything below folder at any depth, as paths that start with folder. Hidden is needed to
// see a .config, and System to see FIFOs and broken links.
QStringList Entries(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << it.next();
    }
    return entries;
}

// The two Help.txt differ in their text, so the output tells which folder the program took. The
// folders are shared by all cases, so anything one run leaves behind also shows in the checks of
// the next ones.
TEST(HelpSettings, LookingForTheInstallationCreatesNothing) {
    QTemporaryDir root;
    const QDir dir(root.path());
    WriteFile(dir.filePath("Tamrik/Help.txt"), "Installed help\n");
    WriteFile(dir.filePath("work/Help.txt"), "Help of the working folder\n");
    const QString installed = dir.filePath("installed");
    // The settings format writes a blank in a section or key as %20, so this is the key
    // "Application Directory" in the section "Version 2.2". The path is written in the file
    // system's own encoding.
    WriteFile(installed + "/Kestrane Software/Velmora.conf",
              "[Version%202.2]\nApplication%20Directory=" +
                  QFile::encodeName(dir.filePath("Tamrik")) + "\n");
    const QString empty = dir.filePath("empty");
    const QString home = dir.filePath("home");
    ASSERT_TRUE(dir.mkpath("empty") && dir.mkpath("home"));
    // Without HOME, Qt takes the root folder as the home folder, so settings written there would
    // land in /.config. One that was there before proves nothing, and the check below is then left
    // out.
    const bool rootConfigExisted = QFileInfo::exists("/.config");

    struct Case {
        const char* what;
        std::function<void(QProcessEnvironment&)> edit;
        QByteArray out;
    };
    const Case cases[] = {
        {"installed, empty XDG_CONFIG_HOME",
         [&](QProcessEnvironment& e) {
             e.insert("XDG_CONFIG_HOME", empty);
             e.insert("XDG_CONFIG_DIRS", installed);
         },
         "Installed help\n"},
        {"not installed, empty XDG_CONFIG_HOME",
         [&](QProcessEnvironment& e) {
             e.insert("XDG_CONFIG_HOME", empty);
             e.insert("XDG_CONFIG_DIRS", empty);
         },
         "Help of the working folder\n"},
        {"installed, no XDG_CONFIG_HOME, an empty HOME",
         [&](QProcessEnvironment& e) {
             // Without XDG_CONFIG_HOME the user's settings belong in .config below HOME, so a
             // folder created by the lookup would show up in home.
             e.remove("XDG_CONFIG_HOME");
             e.insert("HOME", home);
             e.insert("XDG_CONFIG_DIRS", installed);
         },
         "Installed help\n"},
        {"installed, neither XDG_CONFIG_HOME nor HOME",
         [&](QProcessEnvironment& e) {
             e.remove("XDG_CONFIG_HOME");
             e.remove("HOME");
             e.insert("XDG_CONFIG_DIRS", installed);
         },
         "Installed help\n"},
    };
    for (const Case& c : cases) {
        const Result result = RunHelp(dir.filePath("work"), c.edit);
        EXPECT_EQ(result.out, c.out) << c.what << ": " << result.err.data();
        EXPECT_EQ(Entries(empty), QStringList()) << c.what;
        EXPECT_EQ(Entries(home), QStringList()) << c.what;
        // The full path is compared, as Entries gives it: the working folder still holds its help
        // text and nothing else.
        EXPECT_EQ(Entries(dir.filePath("work")), QStringList{dir.filePath("work/Help.txt")})
            << c.what;
        if (!rootConfigExisted && QFileInfo::exists("/.config")) {
            ADD_FAILURE() << c.what << ": /.config was created";
            // Take back what the faulty run made in the machine's root.
            QFile::remove("/.config/Kestrane Software/Velmora.conf");
            // rmdir removes only an empty folder, so the inner one goes first, and a folder that
            // holds anything else stays.
            QDir("/").rmdir(".config/Kestrane Software");
            QDir("/").rmdir(".config");
        }
    }
}

// Opening a FIFO for reading waits until there is a writer, and /dev/zero has no end. The program
// has to report such a settings file, go on without it to the working folder's help and still exit
// with 0.
TEST(HelpSettings, ASettingsFileThatIsNoFileCountsAsUnreadable) {
    QTemporaryDir root;
    const QDir dir(root.path());
    WriteFile(dir.filePath("Help.txt"), "Help of the working folder\n");
    const QString system = dir.filePath("system");
    const QString file = system + "/Kestrane Software/Velmora.conf";
    // Only the folder is made here. The entry itself is made by each case in its own way.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    struct Case {
        const char* what;
        std::function<bool()> make;
        // How the message goes on after the program's name. The closing blank keeps number 13 from
        // matching a longer one such as 130.
        const char* error;
    };
    const Case cases[] = {
        {"a FIFO without a writer",
         [&] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
         "Error number 13 "},
        {"a link to /dev/zero", [&] { return QFile::link("/dev/zero", file); }, "Error number 13 "},
    };
    for (const Case& c : cases) {
        // Nothing is there on the first pass. On the second the FIFO has to go, as neither mkfifo
        // nor QFile::link replaces an existing entry.
        QFile::remove(file);
        ASSERT_TRUE(c.make()) << c.what;
        const Result result = RunHelp(dir.path(), [&](QProcessEnvironment& e) {
            // This folder is never made, so the only settings entry to be found is the one in the
            // system folder.
            e.insert("XDG_CONFIG_HOME", dir.filePath("user"));
            e.insert("XDG_CONFIG_DIRS", system);
        });
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(result.out, "Help of the working folder\n") << c.what;
        EXPECT_TRUE(result.err.startsWith(QByteArray("tamrik-cli: ") + c.error))
            << c.what << ": " << result.err.data();
        EXPECT_EQ(result.err.count('\n'), 1) << c.what;
    }
}
} // namespace
