/*
 * Runs CInstaller::Install on a small distribution folder and checks what it leaves behind: the
 * target directory, the machine-wide record and the messages in m_sink. SetupFixture writes the
 * sources and their manifest; a test then alters the sources, the place, the process or the disk,
 * installs, and compares. A refusal is expected as one error box with the reason followed by
 * kSetupFailed, with nothing of that run left on disk. The sink, the record and the target folder
 * outlive one pass of a loop, so the loops clear or restore whatever the next case depends on.
 */
#include "setup/installer.h"

#include "report/writefault.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"
#include "setupfixture.h"

#include <QFileInfo>

#include <optional>
#include <utility>
#include <vector>

namespace {
using Shown = std::vector<std::pair<std::string, int>>;
using InstallerTest = SetupFixture;

// Tabs and blank lines are part of the compared text. The directory has to be given in the
// absolute form that Install reports, not as it was typed.
std::string Success(const QString& directory) {
    return "Velmora\t\nsuccessfully installed in directory:\t\n\n" + directory.toStdString() + "\t";
}

// Takes the name in the target directory, so a missing RorOvi.rc~ is expected as <VlmLocal.rcc>.
std::string CopyFailure(int code, const char* installed) {
    return "Error number: " + std::to_string(code) + "\nCould not copy <" + installed +
           "> to destination directory.\t\n";
}

// Takes the full path in the source folder, unlike CopyFailure, which takes the bare installed
// name.
std::string Damaged(const QString& file, const std::string& reason) {
    return "Damaged distribution:\t\n     " + file.toStdString() + "\t\n" + reason + "\t\n";
}

// Second box of a refusal, after the one with the reason; the order matters because the whole list
// is compared.
const std::pair<std::string, int> kSetupFailed{"Setup failed!\t", kStyleError};

// Restores what a test changes of the process: the current folder and HOME.
class ProcessGuard {
public:
    // Takes the state at construction, so a guard has to be made before the test changes the
    // folder or HOME.
    ProcessGuard() : m_current(QDir::currentPath()), m_home(qgetenv("HOME")) {}
    ~ProcessGuard() {
        QDir::setCurrent(m_current);
        qputenv("HOME", m_home);
    }
    // A copy would restore the same state a second time, perhaps over a later change.
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

private:
    QString m_current;
    QByteArray m_home;
};

TEST_F(InstallerTest, InstallsTheLanguagesFilesUnderTheirInstalledNamesAndRecordsTheDirectory) {
    struct Case {
        const char* language;
        // Installed name and source name, sorted by the installed name because Files() lists by
        // name and the lists are compared as a whole.
        std::vector<std::pair<QString, QString>> installedFrom;
    };
    const Case cases[] = {
        {"Deutsch",
         {{"Help.txt", "HelpDeu.tx~"}, {"Tamrik", "Tamrik~"}, {"Uninstall.txt", "UninstDeu.tx~"}}},
        {"English",
         {{"Help.txt", "HelpEng.tx~"},
          {"Tamrik", "Tamrik~"},
          {"Uninstall.txt", "UninstEng.tx~"},
          {"VlmLocal.rcc", "RorOvi.rc~"}}},
        {"english", {{"Tamrik", "Tamrik~"}}}, // the language is compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Without this the second case would also see the success box of the first.
        m_sink.m_shown.clear();
        const QString directory = Target(c.language);
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        EXPECT_TRUE(installer.Install(c.language, directory.toStdString()));

        QStringList expected;
        for (const auto& [installed, source] : c.installedFrom) {
            expected << installed;
            EXPECT_EQ(ReadFile(directory + "/" + installed), ReadFile(Source(source)))
                << installed.toStdString();
        }
        // Comparing the whole listing, hidden entries included, also catches a file too many, such
        // as VlmLocal.rcc in a German installation.
        EXPECT_EQ(Files(directory), expected);
        // SetUp gives Tamrik~ its execute permission separately from its contents, so copying the
        // bytes alone would not be enough here.
        EXPECT_TRUE(QFileInfo(directory + "/Tamrik").isExecutable());
        // Each pass installs elsewhere, so the record has to hold the latest directory rather than
        // the first.
        EXPECT_EQ(RecordedDirectory(), directory.toStdString());
        EXPECT_EQ(m_sink.m_shown, (Shown{{Success(directory), kStyleNone}}));
    }
    EXPECT_FALSE(QFileInfo::exists(UserRoot())); // nothing per user
}

TEST_F(InstallerTest, DirectoryThatCannotBeCreatedIsRefusedWithItsReasonBeforeAnyCopy) {
    ASSERT_TRUE(QDir().mkpath(Target("existing")));
    WriteFile(Target("existing/old"), "an older installation");
    WriteFile(Target("file"), "a regular file");
    // The place exists already, its parent is missing, or its parent is a regular file. The last
    // gives ENOTDIR, 20 on Linux, which is reported by number.
    const std::pair<const char*, std::string> cases[] = {
        {"existing", "Directory already exists."},
        {"missing/Tamrik", "Parent directory not found."},
        {"file/Tamrik", "Error number 20"},
    };
    for (const auto& [place, reason] : cases) {
        SCOPED_TRACE(place);
        m_sink.m_shown.clear();
        const QString directory = Target(place);
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        EXPECT_FALSE(installer.Install("English", directory.toStdString()));
        EXPECT_EQ(m_sink.m_shown, (Shown{{"Could not create directory\t\n     " +
                                              directory.toStdString() + "\t\n\n" + reason,
                                          kStyleError},
                                         kSetupFailed}));
    }
    // The older installation keeps its one file, and the missing parent was not made on the way.
    EXPECT_EQ(Files(Target("existing")), QStringList{"old"});
    EXPECT_FALSE(QFileInfo::exists(Target("missing")));
    EXPECT_FALSE(QFileInfo::exists(SystemFile()));
}

TEST_F(InstallerTest, DirectoryIsInstalledOnlyWhenTheProgramCanReadItsRecordedName) {
    // Each folder name within the system's limit of 255 bytes, the last one made to measure;
    // "ü" is two bytes, so the limit counts bytes, not characters.
    const auto directoryOf = [this](std::size_t bytes) {
        QString parent = Target("long");
        // Each pass adds 202 bytes: a slash, 199 letters and the two bytes of "ü". The loop ends
        // once no more than a slash and 200 bytes are left, and the last name fills that rest;
        // with 150 bytes left it would be a slash and 149 letters.
        while (parent.toUtf8().size() + 1 + 200 < static_cast<qsizetype>(bytes)) {
            parent += "/" + QString(199, u'p') + u'ü';
        }
        // Only the parent is made, since Install refuses a directory that exists. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QDir().mkpath(parent));
        const qsizetype rest = static_cast<qsizetype>(bytes) - parent.toUtf8().size() - 1;
        return parent + "/" + QString(rest, u'd');
    };
    // 1023 is the last length accepted and 1024 the first refused; 4000 lies far beyond the limit.
    for (const std::size_t bytes : {std::size_t{1023}, std::size_t{1024}, std::size_t{4000}}) {
        SCOPED_TRACE(bytes);
        // The record left by the 1023 case would otherwise fail the later check that a refused run
        // writes none.
        QDir(Target("long")).removeRecursively();
        QFile::remove(SystemFile());
        m_sink.m_shown.clear();
        const QString directory = directoryOf(bytes);
        // The boundary is tested only if the path has exactly this length, so the test stops here
        // otherwise.
        ASSERT_EQ(directory.toUtf8().size(), static_cast<qsizetype>(bytes));

        CInstaller installer(SourceFolder().toStdString(), m_sink);
        const bool installed = installer.Install("English", directory.toStdString());
        // Reads the record back through the program's own settings, so an accepted name must also
        // come back whole. Load shares m_sink, so after a refusal it has to stay silent about the
        // absent record for the comparison below to hold.
        CSettings program(800, 600);
        CSettingsStore::Load(program, m_sink);
        if (bytes <= 1023) {
            EXPECT_TRUE(installed);
            EXPECT_EQ(program.IsInstalled(), 1);
            EXPECT_EQ(program.GetApplicationDirectory(), directory.toStdString());
            continue;
        }
        EXPECT_FALSE(installed);
        EXPECT_EQ(m_sink.m_shown,
                  (Shown{{"Directory name too long\t\n\nIt has " + std::to_string(bytes) +
                              " bytes; Velmora reads at most 1023.\t\nPlease choose a shorter "
                              "directory.\t\n",
                          kStyleError},
                         kSetupFailed}));
        EXPECT_FALSE(QFileInfo::exists(directory));
        EXPECT_FALSE(QFileInfo::exists(SystemFile()));
    }
}

TEST_F(InstallerTest, DeniedAccessIsNamedAsSuch) {
    // Root creates directories anywhere, so the reason is checked on its own.
    EXPECT_EQ(DirectoryFailureReason(EACCES), "Access denied.");
    // An error without a phrase of its own is given by its number; EROFS is 30 on Linux.
    EXPECT_EQ(DirectoryFailureReason(EROFS), "Error number 30");
}

TEST_F(InstallerTest, RelativeAndHomeDirectoriesAreInstalledAndRecordedAbsoluteAndClean) {
    // Stands first so that the folder and HOME are put back on every way out, a failed ASSERT
    // included.
    const ProcessGuard guard;
    ASSERT_TRUE(QDir().mkpath(m_root.filePath("work/sub")));
    ASSERT_TRUE(QDir().mkpath(m_root.filePath("home")));
    ASSERT_TRUE(QDir::setCurrent(m_root.filePath("work/sub")));
    qputenv("HOME", QFile::encodeName(m_root.filePath("home")));
    // From work/sub, "./../sub//Two/" goes up to work and back into sub, and loses the doubled and
    // the trailing slash, which gives work/sub/Two. The tilde stands for the HOME set above.
    const std::pair<const char*, QString> cases[] = {
        {"Tamrik", m_root.filePath("work/sub/Tamrik")},
        {"./../sub//Two/", m_root.filePath("work/sub/Two")},
        {"../Three", m_root.filePath("work/Three")},
        {"~/Tamrik", m_root.filePath("home/Tamrik")},
    };
    for (const auto& [typed, absolute] : cases) {
        SCOPED_TRACE(typed);
        m_sink.m_shown.clear();
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        // No shell is involved, so Install itself has to resolve the tilde and the relative parts.
        EXPECT_TRUE(installer.Install("Deutsch", typed));
        EXPECT_TRUE(QFileInfo(absolute + "/Help.txt").isFile());
        EXPECT_EQ(RecordedDirectory(), absolute.toStdString());
        EXPECT_EQ(m_sink.m_shown, (Shown{{Success(absolute), kStyleNone}}));
    }
}

TEST_F(InstallerTest, MissingSourceIsNamedAndNothingIsCreatedSoThatARetrySucceeds) {
    struct Case {
        const char* language;
        std::vector<const char*> removed;
        std::string message;
    };
    const Case cases[] = {
        {"Deutsch", {"Tamrik~"}, CopyFailure(ENOENT, "Tamrik")},
        {"English", {"RorOvi.rc~"}, CopyFailure(ENOENT, "VlmLocal.rcc")},
        {"English", {"UninstEng.tx~", "HelpEng.tx~"}, CopyFailure(ENOENT, "Help.txt")},
    };
    // The last case lacks two files but expects a single box. It names Help.txt although
    // UninstEng.tx~ is removed first, so the installer's own order decides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_sink.m_shown.clear();
        // Renaming keeps contents and permissions, so the manifest is valid again once the files
        // are back.
        for (const char* name : c.removed) {
            ASSERT_TRUE(QFile::rename(Source(name), Source(name) + ".away"));
        }
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        EXPECT_FALSE(installer.Install(c.language, Target("Tamrik").toStdString()));
        EXPECT_EQ(m_sink.m_shown, (Shown{{c.message, kStyleError}, kSetupFailed}));
        // The cases share this target; a directory left by one would make the next fail because it
        // exists.
        EXPECT_FALSE(QFileInfo::exists(Target("Tamrik")));
        EXPECT_FALSE(QFileInfo::exists(SystemFile()));
        for (const char* name : c.removed) {
            ASSERT_TRUE(QFile::rename(Source(name) + ".away", Source(name)));
        }
    }

    // A folder in place of a file is no source either; the other language needs no file.
    ASSERT_TRUE(QFile::remove(Source("HelpDeu.tx~")));
    ASSERT_TRUE(QDir().mkpath(Source("HelpDeu.tx~")));
    ASSERT_TRUE(QFile::remove(Source("HelpEng.tx~")));
    m_sink.m_shown.clear();
    // The same object serves the refusal and the retry, so a failed run must leave nothing in it
    // that spoils the next.
    CInstaller installer(SourceFolder().toStdString(), m_sink);
    EXPECT_FALSE(installer.Install("Deutsch", Target("Tamrik").toStdString()));
    EXPECT_EQ(m_sink.m_shown,
              (Shown{{CopyFailure(EISDIR, "Help.txt"), kStyleError}, kSetupFailed}));
    ASSERT_TRUE(QDir().rmdir(Source("HelpDeu.tx~")));
    WriteFile(Source("HelpDeu.tx~"), "Hilfe");
    // The new text has 5 bytes where the old list says 23, so without a fresh list the retry would
    // be refused as damaged.
    WriteManifest();
    EXPECT_TRUE(installer.Install("Deutsch", Target("Tamrik").toStdString()));
    EXPECT_EQ(ReadFile(Target("Tamrik/Help.txt")), "Hilfe");
}

TEST_F(InstallerTest, ADamagedDistributionIsRefusedNamingTheFileBeforeAnythingIsMade) {
    const QByteArray program = ReadFile(Source("Tamrik~"));
    QByteArray changed = ReadFile(Source("RorOvi.rc~"));
    // Still 22 bytes long, so the size matches and only the hash can tell the difference.
    changed[3] = 'X';
    const QByteArray list = ReadFile(Source("Manifest.txt"));
    QByteArray withoutHelp;
    // The list ends with a newline, so split yields an empty last element, which would otherwise
    // become a blank line.
    for (const QByteArray& line : list.split('\n')) {
        if (!line.isEmpty() && !line.endsWith("HelpEng.tx~")) {
            withoutHelp += line + "\n";
        }
    }
    struct Case {
        const char* file;
        QByteArray bytes;                   // what the file holds instead
        std::optional<QByteArray> manifest; // the list beside it, if another
        std::string reason;
    };
    // The cases install English, which needs each file damaged here. A manifest line begins with
    // the 64 hex digits of a SHA-256 hash, so the first 40 bytes break off inside it.
    const Case cases[] = {
        {"Tamrik~", program.left(5), list, "has 5 bytes instead of 19."},
        {"RorOvi.rc~", "", list, "has 0 bytes instead of 22."},
        {"RorOvi.rc~", changed, list, "differs from the shipped file."},
        {"HelpEng.tx~", ReadFile(Source("HelpEng.tx~")), withoutHelp,
         "is not in the list of the shipped files."},
        {"Manifest.txt", list.left(40), std::nullopt,
         "cannot be read as the list of the shipped files."},
        {"Manifest.txt", "", std::nullopt, "cannot be read as the list of the shipped files."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Kept to undo the damage at the end of the pass; the list is written back as well, since
        // a case may replace both.
        const QByteArray before = ReadFile(Source(c.file));
        WriteFile(Source(c.file), c.bytes);
        // Empty where the manifest itself is the damaged file, as writing a list here would cover
        // the damage.
        if (c.manifest) {
            WriteFile(Source("Manifest.txt"), *c.manifest);
        }
        m_sink.m_shown.clear();
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        EXPECT_FALSE(installer.Install("English", Target("Tamrik").toStdString()));
        EXPECT_EQ(m_sink.m_shown,
                  (Shown{{Damaged(Source(c.file), c.reason), kStyleError}, kSetupFailed}));
        EXPECT_FALSE(QFileInfo::exists(Target("Tamrik")));
        EXPECT_FALSE(QFileInfo::exists(SystemFile()));
        WriteFile(Source(c.file), before);
        WriteFile(Source("Manifest.txt"), list);
    }
    // Without its list no distribution is taken, whatever its files.
    ASSERT_TRUE(QFile::remove(Source("Manifest.txt")));
    m_sink.m_shown.clear();
    CInstaller installer(SourceFolder().toStdString(), m_sink);
    EXPECT_FALSE(installer.Install("Deutsch", Target("Tamrik").toStdString()));
    EXPECT_EQ(
        m_sink.m_shown,
        (Shown{{Damaged(Source("Manifest.txt"), "cannot be read as the list of the shipped files."),
                kStyleError},
               kSetupFailed}));
    EXPECT_FALSE(QFileInfo::exists(Target("Tamrik")));
}

TEST_F(InstallerTest, ACopyThatDiffersFromTheShippedFileIsRefusedAndUndone) {
    {
        // A disk that takes the first ten bytes of each file and loses the rest unnoticed.
        const CWriteFault losing(0, 10);
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        // With error number 0 the lost bytes go unreported, so only a check of the finished copy
        // can find 10 bytes instead of 19. Tamrik is named because it is copied first.
        EXPECT_FALSE(installer.Install("Deutsch", Target("Tamrik").toStdString()));
    }
    EXPECT_EQ(m_sink.m_shown, (Shown{{"Could not copy <Tamrik> to destination directory:\t\n"
                                      "the copy has 10 bytes instead of 19.\t\n",
                                      kStyleError},
                                     kSetupFailed}));
    EXPECT_FALSE(QFileInfo::exists(Target("Tamrik")));
    // Not even the folders for the record may have been made.
    EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
}

TEST_F(InstallerTest, AFailureAfterTheDirectoryWasMadeUndoesThisRunSoThatARetrySucceeds) {
    // The shipped files are 25 bytes at most but the English help text; the record is larger.
    WriteFile(Source("HelpEng.tx~"), QByteArray(5000, 'h'));
    // The list must carry the new size and hash, or the help text would be refused as damaged
    // before any copy starts.
    WriteManifest();
    const std::string directoryValue = "\n\tApplication Directory";
    struct Case {
        const char* what;
        const char* language;
        int errorNumber; // of a write fault, 0 for none
        // Counted for each file on its own: the German files have 19, 23 and 25 bytes, 67
        // together, yet all pass a limit of 40, so the record is the first write to fail. A limit
        // of 1000 likewise stops only the help text of 5000.
        std::size_t bytesBefore;
        bool blockScope;
        QByteArray recordBefore; // the machine-wide file before, empty for none
        std::string message;
    };
    const Case cases[] = {
        {"a copy runs out of space", "English", ENOSPC, 1000, false, "",
         CopyFailure(ENOSPC, "Help.txt")},
        {"a copy meets a failing disk", "English", EIO, 0, false, "", CopyFailure(EIO, "Tamrik")},
        {"the record runs out of space", "Deutsch", ENOSPC, 40, false, "",
         "Error number 28\nCan't set registry value" + directoryValue},
        {"the record of other settings runs out of space", "Deutsch", ENOSPC, 40, false,
         "[Other]\nkept=1\n", "Error number 28\nCan't set registry value" + directoryValue},
        {"the record's folder cannot be made", "English", 0, 0, true, "",
         "Error number 20\nCan't create registry key\n\t"
         "Software\\Kestrane Software\\Velmora\\Version 2.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The retry of the previous case left a record, which would fail the check that a failed
        // run makes none.
        QDir(SystemRoot()).removeRecursively();
        if (!c.recordBefore.isEmpty()) {
            WriteFile(SystemFile(), c.recordBefore);
        }
        m_sink.m_shown.clear();
        CInstaller installer(SourceFolder().toStdString(), m_sink);
        {
            // Left empty for error number 0, because a CWriteFault with that number would still
            // lose bytes silently, as in the test above. The block ends the fault before the
            // retry.
            const std::optional<CWriteFault> fault =
                c.errorNumber == 0 ? std::nullopt
                                   : std::make_optional<CWriteFault>(c.errorNumber, c.bytesBefore);
            if (c.blockScope) {
                BlockSystemScope();
            }
            EXPECT_FALSE(installer.Install(c.language, Target("Tamrik").toStdString()));
        }
        EXPECT_EQ(m_sink.m_shown, (Shown{{c.message, kStyleError}, kSetupFailed}));
        EXPECT_EQ(Files(Target("")), QStringList{});
        if (c.recordBefore.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
        } else {
            // Foreign settings have to survive byte for byte, and the listing shows that no
            // temporary or lock file stays beside them.
            EXPECT_EQ(ReadFile(SystemFile()), c.recordBefore);
            EXPECT_EQ(Files(SystemRoot() + "/Kestrane Software"), QStringList{"Velmora.conf"});
        }

        // Takes back BlockSystemScope, without which the retry would meet the same obstacle.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, SystemRoot());
        m_sink.m_shown.clear();
        EXPECT_TRUE(installer.Install(c.language, Target("Tamrik").toStdString()));
        EXPECT_EQ(ReadFile(Target("Tamrik/Tamrik")), ReadFile(Source("Tamrik~")));
        EXPECT_EQ(RecordedDirectory(), Target("Tamrik").toStdString());
        // The next case uses the same place and has to get as far as copying, which an existing
        // directory would prevent.
        ASSERT_TRUE(QDir(Target("Tamrik")).removeRecursively());
    }
}
} // namespace
