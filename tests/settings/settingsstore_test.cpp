/*
 * Runs CSettingsStore on real settings files in temporary folders, through load at start and save
 * at exit. Load first needs the installation directory from the machine-wide file; without it the
 * defaults stay and Save writes nothing. With it, the per-user file supplies nine preferences, and
 * a file that cannot be read or parsed leaves the defaults and is not overwritten. Load leaves its
 * trouble in m_pendingMessage while Save shows its own through the sink, so the tests look at
 * both. Tables of damaged files and odd values drive the parameterised suites.
 */
#include "settings/settingsstore.h"

#include "report/writeaccess.h"
#include "scopefixture.h"
#include "settings/registrykey.h"
#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <optional>
#include <string_view>

#include <sys/resource.h>

namespace {
using Values = std::map<std::string, std::string>;

// The whole message is compared, tabs and line ends included, so a change of wording in the store
// has to be repeated here. The status is the only part that varies.
std::string NotInstalledText(long status) {
    return "Error number " + std::to_string(status) +
           "\n\nVelmora\nhas not been installed properly.\nOr it has been removed from the "
           "registry.\nYou can safely delete it.\n\nYou can also still use it.\nSome functions "
           "may not work though.\t\nNo user preferences get (re-)stored.\t\n";
}

// Carries no status, so a blocked folder, a damaged file and an unreadable one all give this same
// text at load.
const std::string kNoUserKeyText =
    "Can't create Current User subkey\t\nUnable to restore user preferences\t";

// Unlike the warning at load, this one names the status and the file, so the tests can tell from
// it why a save failed.
std::string CantStoreText(long status, const QString& file) {
    return "Error number " + std::to_string(status) +
           "\nCan't write Current User subkey\t\nUnable to store user preferences\t\n\n" +
           file.toStdString() + "\t";
}

// While it lives, no file of the process grows beyond bytes, as on a full disk.
class CFileSizeLimit {
public:
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, while an
    // ignored one lets the write fail with EFBIG, which the code under test can report. Only the
    // soft limit is lowered; the hard one is kept, because an unprivileged process could not raise
    // it again.
    explicit CFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Undone in reverse order, so that the old signal handling is back only once the limit no
    // longer applies.
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    // A copy would restore the limit and the signal a second time, perhaps while another limit is
    // in force.
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

// The nine per-user fields in the order of the stored values.
std::array<int, 9> Preferences(const CSettings& settings) {
    // The order has to match CSettingsStore::kValueNames, since StoredValueTest uses the position
    // of a name there as an index into this array.
    return {settings.m_languageButtonIndex, settings.m_homozygousButton[0],
            settings.m_homozygousButton[1], settings.m_windowLeft,
            settings.m_windowTop,           settings.m_windowWidth,
            settings.m_windowHeight,        settings.m_chartShown,
            settings.m_chartWidth};
}

// Position 80, 30 and size 640, 540 are what CSettings derives from a screen of 800 x 600; the
// other fields start at 0. Tests that compare with this must construct their settings with that
// screen size.
constexpr std::array<int, 9> kDefaults800x600{0, 0, 0, 80, 30, 640, 540, 0, 0};

using SettingsStoreTest = ScopeFixture;

// Follows one user from the first start to the next: Load makes the per-user file but puts nothing
// in it, and the values arrive only with Save.
TEST_F(SettingsStoreTest, FirstStartCreatesAnEmptyUserKeyAndExitWritesAllNineValues) {
    Install("/opt/Tamrik");
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_installed, 1);
    EXPECT_EQ(settings.GetApplicationDirectory(), "/opt/Tamrik");
    EXPECT_EQ(settings.m_pendingMessage, "");
    EXPECT_EQ(settings.m_pendingMessageStyle, kStyleWarning);
    EXPECT_EQ(Preferences(settings), kDefaults800x600);
    ASSERT_TRUE(QFileInfo::exists(UserFile()));
    EXPECT_EQ(QFileInfo(UserFile()).size(), 0);

    // Killed before exit: the empty key is no failure at the next start.
    CSettings killed(800, 600);
    // The per-user file exists now but has no bytes. It must count as a key without values, not as
    // a damaged file, or a crash in the first session would cause a warning at the next start.
    CSettingsStore::Load(killed, m_sink);
    EXPECT_EQ(killed.m_pendingMessage, "");

    CSettingsStore::Save(settings, m_sink);
    const std::array<std::string_view, 9> order{
        "Language button index", "Homozygous button 1", "Homozygous button 2",
        "Window Topleft X",      "Window Topleft Y",    "Window Size X",
        "Window Size Y",         "Chart Shown",         "Chart Width"};
    // The form with four iterators also compares the lengths, so a tenth name in kValueNames fails
    // here as well as a changed order.
    EXPECT_TRUE(std::equal(order.begin(), order.end(), CSettingsStore::kValueNames.begin(),
                           CSettingsStore::kValueNames.end()));
    EXPECT_EQ(ReadValues(UserFile()), (Values{{"Language button index", "0"},
                                              {"Homozygous button 1", "0"},
                                              {"Homozygous button 2", "0"},
                                              {"Window Topleft X", "80"},
                                              {"Window Topleft Y", "30"},
                                              {"Window Size X", "640"},
                                              {"Window Size Y", "540"},
                                              {"Chart Shown", "0"},
                                              {"Chart Width", "0"}}));

    // The next start on another screen takes the stored geometry, not its own defaults.
    CSettings next(1920, 1080);
    // From its own screen this object would start with 192, 54, 1536 and 972; the stored 80, 30,
    // 640 and 540 replace them.
    CSettingsStore::Load(next, m_sink);
    EXPECT_EQ(Preferences(next), kDefaults800x600);
    EXPECT_TRUE(m_sink.m_shown.empty());
    // Neither loading nor saving has added anything to the machine-wide key.
    EXPECT_EQ(ReadValues(SystemFile()), (Values{{"Application Directory", "/opt/Tamrik"}}));
}

// Uses the store as an object: its constructor loads and its destructor saves. The inner blocks
// end its life, so the file is written before the next settings object reads it.
TEST_F(SettingsStoreTest, RoundTripKeepsEveryChange) {
    Install("/opt/Tamrik");
    {
        CSettings settings(800, 600);
        const CSettingsStore store(settings, m_sink);
        settings.m_languageButtonIndex = 1;
        settings.SetHomozygousButton(0, 1);
        settings.SetHomozygousButton(1, 1);
        // The left edge is negative, as for a window partly off the screen. The stored size is
        // 1000 - (-8) = 1008 by 700 - 12 = 688.
        settings.SetWindowRect(-8, 12, 1000, 700);
        settings.m_chartShown = 1;
        settings.m_chartWidth = 420;
    }
    EXPECT_EQ(ReadValues(UserFile()).at("Window Topleft X"), "-8");
    CSettings again(800, 600);
    {
        const CSettingsStore store(again, m_sink);
        EXPECT_EQ(Preferences(again), (std::array<int, 9>{1, 1, 1, -8, 12, 1008, 688, 1, 420}));
        EXPECT_EQ(again.GetOutputLanguage(), LanguageEnglish);
        // Changes a single value in the second session; the third load shows that the other eight
        // were written back unchanged.
        again.SetHomozygousButton(1, 0);
    }
    CSettings third(800, 600);
    CSettingsStore::Load(third, m_sink);
    EXPECT_EQ(Preferences(third), (std::array<int, 9>{1, 1, 0, -8, 12, 1008, 688, 1, 420}));
    EXPECT_TRUE(m_sink.m_shown.empty());
}

// A machine-wide scope that does not give the installation directory.
struct MissingInstallation {
    const char* name;
    // Null and empty differ here: QByteArray() is null and stands for the folder, while
    // QByteArray("") is not null and gives a file of no bytes.
    std::optional<QByteArray> systemFile; // none: no file; empty name: a folder in its place
    long status;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct.
// Failures then print the name of the case instead of its raw bytes.
void PrintTo(const MissingInstallation& param, std::ostream* out) {
    *out << param.name;
}

class MissingInstallationTest : public ScopeFixture,
                                public ::testing::WithParamInterface<MissingInstallation> {};

// Whatever keeps the directory from being read, the outcome is the same apart from the status:
// defaults, a pending error, and no write in either scope.
TEST_P(MissingInstallationTest, RunsWithDefaultsAndSavesNothing) {
    const MissingInstallation& installation = GetParam();
    if (!installation.systemFile) {
        // no scope file at all
    } else if (installation.systemFile->isNull()) {
        // A folder under the name of the settings file makes opening it fail for every user, which
        // removed read permission would not do for root.
        ASSERT_TRUE(QDir().mkpath(SystemFile()));
    } else {
        WriteFile(SystemFile(), *installation.systemFile);
    }
    const QByteArray systemBefore = ReadFile(SystemFile());

    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_installed, 0);
    EXPECT_EQ(settings.GetApplicationDirectory(), ".");
    EXPECT_EQ(settings.m_pendingMessage, NotInstalledText(installation.status));
    EXPECT_EQ(settings.m_pendingMessageStyle, kStyleError);
    EXPECT_EQ(Preferences(settings), kDefaults800x600);

    // Changes a preference first, so that Save would have something new to write if it did not
    // stop at the missing installation.
    settings.m_languageButtonIndex = 1;
    CSettingsStore::Save(settings, m_sink);
    // Checks the root of the scope and not just the file, so that even an empty folder left by
    // Load or Save would be noticed.
    EXPECT_FALSE(QFileInfo::exists(UserRoot()));
    EXPECT_EQ(ReadFile(SystemFile()), systemBefore);
    EXPECT_TRUE(m_sink.m_shown.empty());
}

// The slash is 1 byte, the two-byte character 2 and the filling 1021, together 1024. As text it
// has only 1023 characters, so a length check that counted characters would let it pass.
const QByteArray kLongDirectory = "/\xc3\xbc" + QByteArray(1021, 'd'); // 1024 bytes, 1023 chars

// The status follows the kind of trouble: 2 when the file, the section or a non-empty value is
// absent, 13 for the folder, 5 for text that does not parse, 75 for a directory that is too long.
// A section of another version is no substitute for the expected one. The garbled bytes need their
// explicit length of 16, since they contain zeros at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingInstallationTest,
    ::testing::Values(
        MissingInstallation{"NoScopeFile", std::nullopt, 2},
        MissingInstallation{"EmptyFile", QByteArray(""), 2},
        MissingInstallation{"OtherVersionOnly",
                            QByteArray("[Version%202.1]\nApplication%20Directory=/opt/Old\n"), 2},
        MissingInstallation{"EmptyDirectory",
                            QByteArray("[Version%202.2]\nApplication%20Directory=\n"), 2},
        MissingInstallation{"DirectoryValueMissing",
                            QByteArray("[Version%202.2]\nSetup%20Language=English\n"), 2},
        MissingInstallation{"Unreadable", QByteArray(), 13},
        MissingInstallation{"Garbled",
                            QByteArray("\x7f"
                                       "ELF\x02\x01\x01\0\0\0binary",
                                       16),
                            5},
        MissingInstallation{"BrokenSection",
                            QByteArray("[Version%202.2\nApplication%20Directory=/opt/Tamrik\n"), 5},
        MissingInstallation{"DirectoryOf1024Bytes",
                            "[Version%202.2]\nApplication%20Directory=" + kLongDirectory + "\n",
                            75}),
    [](const ::testing::TestParamInfo<MissingInstallation>& param) { return param.param.name; });

TEST_F(SettingsStoreTest, ScopeFilesThatAreNoSettingsFilesAreNotRead) {
    // Well formed, but larger than any settings file: taken as damaged without reading it.
    QByteArray huge = "[Version%202.2]\nApplication%20Directory=/opt/Tamrik\n";
    // Stops at the first size above 1048576 bytes, so the file is over the limit by less than one
    // line of 116 bytes. The valid directory at its top would be found if the file were read after
    // all.
    while (huge.size() <= 1024 * 1024) {
        huge += "Filler%20Value=" + QByteArray(100, 'f') + "\n";
    }
    struct Case {
        const char* what;
        // Reading /dev/zero never reaches an end, so a load that tried to read the whole of it
        // would not return.
        bool device; // a link to /dev/zero in place of the file, else the huge file
        bool userScope;
        long status;
    };
    const Case cases[] = {
        {"machine-wide file is /dev/zero", true, false, 13},
        {"machine-wide file over 1 MB", false, false, 5},
        {"per-user file is /dev/zero", true, true, 13},
        {"per-user file over 1 MB", false, true, 5},
    };
    for (const Case& c : cases) {
        // All cases share one fixture and its two folders, so the files and messages of the case
        // before have to go first.
        QDir(SystemRoot()).removeRecursively();
        QDir(UserRoot()).removeRecursively();
        m_sink.m_shown.clear();
        if (c.userScope) {
            // A per-user case needs a valid installation, because without one Load would report
            // that instead of the per-user file. The machine-wide cases put their bad file in that
            // very place.
            Install("/opt/Tamrik");
        }
        const QString file = c.userScope ? UserFile() : SystemFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        if (c.device) {
            ASSERT_TRUE(QFile::link("/dev/zero", file));
        } else {
            WriteFile(file, huge);
        }
        CSettings settings(800, 600);
        CSettingsStore::Load(settings, m_sink);
        EXPECT_EQ(settings.m_installed, c.userScope ? 1 : 0) << c.what;
        // Only the machine-wide message contains the status; both per-user cases expect the same
        // fixed warning.
        EXPECT_EQ(settings.m_pendingMessage,
                  c.userScope ? kNoUserKeyText : NotInstalledText(c.status))
            << c.what;
        EXPECT_EQ(Preferences(settings), kDefaults800x600) << c.what;
        if (!c.userScope) {
            // Calls the reading function directly as well: on failure it returns the status that
            // the message shows and leaves the caller's string as it was.
            std::string directory = "unchanged";
            EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                         "Application Directory", directory, 0, m_sink),
                      c.status)
                << c.what;
            EXPECT_EQ(directory, "unchanged") << c.what;
        }
        EXPECT_TRUE(m_sink.m_shown.empty()) << c.what;
    }
}

TEST_F(SettingsStoreTest, DirectoryOf1023BytesIsReadWhole) {
    // One byte shorter than the case DirectoryOf1024Bytes: 1 + 2 + 1020 = 1023, the longest
    // directory that is accepted. Coming back whole, it shows that the two-byte character is
    // neither split nor cut off.
    const QByteArray directory = "/\xc3\xbc" + QByteArray(1020, 'd');
    Install(directory);
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_installed, 1);
    EXPECT_EQ(settings.GetApplicationDirectory(), directory.toStdString());
}

// A failure at load does not turn saving off: each Save tries to make the folder again, so
// preferences can still be stored once the obstacle is gone.
TEST_F(SettingsStoreTest, UserScopeThatCannotBeCreatedWarnsAndExitTriesAgain) {
    Install("/opt/Tamrik");
    BlockUserScope();
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_installed, 1);
    EXPECT_EQ(settings.GetApplicationDirectory(), "/opt/Tamrik");
    EXPECT_EQ(settings.m_pendingMessage, kNoUserKeyText);
    EXPECT_EQ(settings.m_pendingMessageStyle, kStyleWarning);
    EXPECT_EQ(Preferences(settings), kDefaults800x600);

    settings.m_languageButtonIndex = 1;
    CSettingsStore::Save(settings, m_sink); // still blocked: said once, nothing made
    EXPECT_TRUE(QFileInfo(m_root.filePath("blocked")).isFile());
    const QString file = m_root.filePath("blocked/config/Kestrane Software/Velmora.conf");
    // ENOTDIR, because the path goes through a regular file as if it were a folder.
    EXPECT_EQ(m_sink.m_shown, (std::vector<std::pair<std::string, int>>{
                                  {CantStoreText(ENOTDIR, file), kStyleWarning}}));

    ASSERT_TRUE(QFile::remove(m_root.filePath("blocked")));
    m_sink.m_shown.clear();
    // The same settings are saved without another Load, and the missing folders are made on the
    // way.
    CSettingsStore::Save(settings, m_sink);
    EXPECT_EQ(ReadValues(file).at("Language button index"), "1");
    EXPECT_TRUE(m_sink.m_shown.empty());
}

// A valid per-user file that cannot be written: it is read at start without a word, and the
// save at exit says once that it failed and leaves the file as it was.
TEST_F(SettingsStoreTest, UnwritablePreferencesAreReadAndAFailedSaveIsSaidOnceKeepingTheFile) {
    // Has no chart values, as a file from before they were stored would not. Missing values are no
    // damage: both chart fields keep their default 0 and no warning is pending.
    const QByteArray stored = "[Version%202.2]\nLanguage%20button%20index=1\n"
                              "Homozygous%20button%201=1\nHomozygous%20button%202=0\n"
                              "Window%20Topleft%20X=200\nWindow%20Topleft%20Y=100\n"
                              "Window%20Size%20X=700\nWindow%20Size%20Y=500\n";
    const std::array<int, 9> preferences{1, 1, 0, 200, 100, 700, 500, 0, 0};
    Install("/opt/Tamrik");
    // The file of mode 0444, and the check of an ordinary user, whom that mode stops.
    {
        WriteFile(UserFile(), stored);
        ASSERT_TRUE(QFile::setPermissions(UserFile(), QFile::ReadOwner | QFile::ReadGroup));
        // Lives to the end of this block, so it spans the load, the failed save and the checks
        // after them.
        const CWriteAccess ordinaryUser;
        CSettings settings(800, 600);
        CSettingsStore::Load(settings, m_sink);
        EXPECT_EQ(settings.m_pendingMessage, "");
        EXPECT_EQ(Preferences(settings), preferences);
        // Makes the settings differ from the file, so the comparison of the bytes below would show
        // a write that got through.
        settings.m_windowLeft = 300;
        CSettingsStore::Save(settings, m_sink);
        EXPECT_EQ(m_sink.m_shown, (std::vector<std::pair<std::string, int>>{
                                      {CantStoreText(EACCES, UserFile()), kStyleWarning}}));
        EXPECT_EQ(ReadFile(UserFile()), stored);
    }
    // A disk that takes no more bytes, as the system's limit of a file's size makes it.
    ASSERT_TRUE(QFile::setPermissions(UserFile(), QFile::ReadOwner | QFile::WriteOwner));
    // Without this the message of the first half would still be in the list, and the check for
    // exactly one message would fail.
    m_sink.m_shown.clear();
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(Preferences(settings), preferences);
    settings.m_windowLeft = 300;
    {
        // The section line alone takes 16 bytes with its line end, so no complete settings file
        // fits. The block ends before the checks, which run under the normal limit again.
        const CFileSizeLimit full(16);
        CSettingsStore::Save(settings, m_sink);
    }
    EXPECT_EQ(m_sink.m_shown, (std::vector<std::pair<std::string, int>>{
                                  {CantStoreText(EFBIG, UserFile()), kStyleWarning}}));
    // The old bytes survive a write that breaks off part way, so the file cannot have been
    // truncated and rewritten in place.
    EXPECT_EQ(ReadFile(UserFile()), stored);
    // Hidden files are listed too, so a temporary or lock file left by the failed save would show
    // up here.
    EXPECT_EQ(QDir(QFileInfo(UserFile()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Velmora.conf"});
}

// A per-user file that cannot be read or understood: the preferences are not restored, and
// the file is left as it is rather than overwritten.
struct DamagedUserFile {
    const char* name;
    QByteArray bytes; // null: a folder in place of the file
    // Appears only in the message of Save; the warning at load has no number.
    long status;      // why it cannot be written at exit
};

void PrintTo(const DamagedUserFile& param, std::ostream* out) {
    *out << param.name;
}

class DamagedUserFileTest : public ScopeFixture,
                            public ::testing::WithParamInterface<DamagedUserFile> {};

// Load and Save each refuse the file on their own: one leaves a pending warning, the other shows a
// message with the status, and the bytes stay for the user to recover.
TEST_P(DamagedUserFileTest, WarnsKeepsDefaultsAndLeavesTheFile) {
    Install("/opt/Tamrik");
    if (GetParam().bytes.isNull()) {
        ASSERT_TRUE(QDir().mkpath(UserFile()));
    } else {
        WriteFile(UserFile(), GetParam().bytes);
    }
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_installed, 1);
    EXPECT_EQ(settings.m_pendingMessage, kNoUserKeyText);
    EXPECT_EQ(settings.m_pendingMessageStyle, kStyleWarning);
    EXPECT_EQ(Preferences(settings), kDefaults800x600);

    CSettingsStore::Save(settings, m_sink);
    // For the folder ReadFile returns an empty array, which compares equal to the null bytes of
    // that case.
    EXPECT_EQ(ReadFile(UserFile()), GetParam().bytes);
    EXPECT_EQ(m_sink.m_shown, (std::vector<std::pair<std::string, int>>{
                                  {CantStoreText(GetParam().status, UserFile()), kStyleWarning}}));
}

// One bad line spoils the whole file, even if the section above it is well formed. Content that
// cannot be parsed gives EIO, the folder EACCES. The binary case states its length of 15 because
// it begins and ends with a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedUserFileTest,
    ::testing::Values(
        DamagedUserFile{"Binary", QByteArray("\0\x01\x02\x03Velmora\xff\xfe\n\0", 15), EIO},
        DamagedUserFile{"NotUtf8", QByteArray("[Version%202.2]\nWindow%20Size%20X=7\xff\xfe\n"),
                        EIO},
        DamagedUserFile{"LineWithoutValue", QByteArray("[Version%202.2]\nWindow Size X 700\n"),
                        EIO},
        DamagedUserFile{"BrokenSection", QByteArray("[Version%202.2\nWindow%20Size%20X=700\n"),
                        EIO},
        DamagedUserFile{"Unreadable", QByteArray(), EACCES}),
    [](const ::testing::TestParamInfo<DamagedUserFile>& param) { return param.param.name; });

// One stored value as text and what its field holds after loading.
struct StoredValue {
    const char* name;
    const char* valueName;
    // Goes into the file exactly as it stands, without quoting or escaping, so a case can also use
    // syntax that QSettings treats specially.
    QByteArray text;
    int expected;
};

void PrintTo(const StoredValue& param, std::ostream* out) {
    *out << param.name;
}

class StoredValueTest : public ScopeFixture, public ::testing::WithParamInterface<StoredValue> {};

// A value that does not fit its field is dropped without a warning, and only that field falls back
// to its default. The next Save then replaces the odd text with the number in use: 12px becomes
// 640, and a switch stored as 7 becomes 1.
TEST_P(StoredValueTest, IsTakenOnlyAsA32BitIntegerAndSavedBackAsOne) {
    const StoredValue& stored = GetParam();
    Install("/opt/Tamrik");
    // The name is encoded as it appears in the file, Window Size X as Window%20Size%20X.
    WriteFile(UserFile(), "[Version%202.2]\n" + QByteArray(stored.valueName).toPercentEncoding() +
                              "=" + stored.text + "\n");
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, m_sink);
    EXPECT_EQ(settings.m_pendingMessage, "");

    std::array<int, 9> expected = kDefaults800x600;
    const auto at =
        std::find(CSettingsStore::kValueNames.begin(), CSettingsStore::kValueNames.end(),
                  std::string_view(stored.valueName));
    // Stops at a misspelt name in the table, which would otherwise index past the end of the
    // array.
    ASSERT_NE(at, CSettingsStore::kValueNames.end());
    // Window Size X is at index 5, so 700 replaces the 640 there and the other eight defaults must
    // stay.
    expected[static_cast<std::size_t>(at - CSettingsStore::kValueNames.begin())] = stored.expected;
    EXPECT_EQ(Preferences(settings), expected);

    CSettingsStore::Save(settings, m_sink);
    EXPECT_EQ(ReadValues(UserFile()).at(stored.valueName), std::to_string(stored.expected));
}

// Numbers must be whole decimals within 32 bits: 2147483647 is taken, 2147483648 is not and leaves
// the default. The language button accepts just 0 and 1, since it selects one of two buttons. The
// homozygous buttons and the chart switch turn any other number than 0 into 1, so -3 means on,
// while a word leaves them at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(StoredValue{"Width", "Window Size X", "700", 700},
                      StoredValue{"NegativeLeft", "Window Topleft X", "-8", -8},
                      StoredValue{"Smallest", "Window Topleft Y", "-2147483648", INT_MIN},
                      StoredValue{"Largest", "Window Size Y", "2147483647", INT_MAX},
                      StoredValue{"OneTooLarge", "Window Size X", "2147483648", 640},
                      StoredValue{"Huge", "Window Size X", "99999999999999999999", 640},
                      StoredValue{"LongerThanTheBuffer", "Window Size X", QByteArray(2000, '7'),
                                  640},
                      StoredValue{"Word", "Window Size X", "wide", 640},
                      StoredValue{"NumberAndWord", "Window Size X", "12px", 640},
                      StoredValue{"Hexadecimal", "Window Size X", "0x10", 640},
                      StoredValue{"Fraction", "Window Size X", "700.5", 640},
                      StoredValue{"Empty", "Window Size X", "", 640},
                      StoredValue{"List", "Window Size X", "700, 500", 640},
                      StoredValue{"ByteArray", "Window Size X", "@ByteArray(700)", 640},
                      StoredValue{"SecondLanguageButton", "Language button index", "1", 1},
                      StoredValue{"ThirdLanguageButton", "Language button index", "2", 0},
                      StoredValue{"NegativeLanguageButton", "Language button index", "-1", 0},
                      StoredValue{"HomozygousOn", "Homozygous button 1", "1", 1},
                      StoredValue{"HomozygousOff", "Homozygous button 2", "0", 0},
                      StoredValue{"HomozygousOther", "Homozygous button 1", "7", 1},
                      StoredValue{"HomozygousNegative", "Homozygous button 2", "-3", 1},
                      StoredValue{"HomozygousWord", "Homozygous button 2", "yes", 0},
                      StoredValue{"ChartShown", "Chart Shown", "1", 1},
                      StoredValue{"ChartShownOther", "Chart Shown", "-2", 1},
                      StoredValue{"ChartShownWord", "Chart Shown", "on", 0},
                      StoredValue{"ChartWidth", "Chart Width", "350", 350},
                      StoredValue{"ChartWidthGarbled", "Chart Width", "3x0", 0}),
    [](const ::testing::TestParamInfo<StoredValue>& param) { return param.param.name; });
} // namespace
