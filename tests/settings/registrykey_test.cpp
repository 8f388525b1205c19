/*
 * Checks the registry-like store that keeps its values in one file for the user and one for the
 * machine. Keys are created, written and read through CRegistryKey, and ReadRegistryString reads a
 * single value without a key object of the caller's. Each failure is followed along two paths, the
 * error code kept in the key or returned, and the message sent to the sink, which can be switched
 * off without changing the code. The tests look at the files directly as well, to see what was
 * stored or that nothing was created.
 */
#include "settings/registrykey.h"

#include "scopefixture.h"
#include "settings/settings.h"

#include <cerrno>

namespace {
using Shown = std::vector<std::pair<std::string, int>>;
using Values = std::map<std::string, std::string>;

using RegistryKeyTest = ScopeFixture;

TEST_F(RegistryKeyTest, CreateThatCannotMakeTheScopeIsReportedOnlyWhenErrorsAreShown) {
    BlockUserScope();
    CRegistryKey shown(m_sink);
    EXPECT_FALSE(shown.Create(RegistryRoot::CurrentUser, kRegistryKeyPath));
    EXPECT_EQ(shown.m_failed, 1);
    EXPECT_EQ(shown.m_lastError, ENOTDIR);
    // The number in the message is the value of m_lastError: ENOTDIR is 20 on Linux. A message has
    // the number, the failed action and, after a tab, the key or value concerned.
    EXPECT_EQ(m_sink.m_shown, (Shown{{"Error number 20\nCan't create registry key\n\t"
                                      "Software\\Kestrane Software\\Velmora\\Version 2.2",
                                      kStyleError}}));

    CRegistryKey silent(m_sink);
    // With messages off, the same failure still sets m_failed and m_lastError; only the sink stays
    // at the one message from before.
    silent.SetShowErrors(0);
    EXPECT_FALSE(silent.Create(RegistryRoot::CurrentUser, kRegistryKeyPath));
    EXPECT_EQ(silent.m_failed, 1);
    EXPECT_EQ(silent.m_lastError, ENOTDIR);
    EXPECT_EQ(m_sink.m_shown.size(), 1U);
}

TEST_F(RegistryKeyTest, CreateRefusesAKeyPathOutsideSoftware) {
    CRegistryKey key(m_sink);
    // The path lacks the leading "Software" part, so it is refused with EINVAL, number 22, before
    // any folder is made for it.
    EXPECT_FALSE(key.Create(RegistryRoot::CurrentUser, "Velmora\\Version 2.2"));
    EXPECT_EQ(key.m_lastError, EINVAL);
    EXPECT_EQ(m_sink.m_shown,
              (Shown{{"Error number 22\nCan't create registry key\n\tVelmora\\Version 2.2",
                      kStyleError}}));
    EXPECT_FALSE(QFileInfo::exists(UserRoot()));
}

// The folder of the scope turns into a regular file after the key was opened, so the
// next write cannot be stored: the system's cause is reported, not just "access denied".
TEST_F(RegistryKeyTest, WriteIntoAScopeThatCannotBeWrittenIsReportedOnlyWhenErrorsAreShown) {
    CRegistryKey shown(m_sink);
    CRegistryKey silent(m_sink);
    silent.SetShowErrors(0);
    // Both keys must be opened while the scope is still intact, since Create itself would fail
    // once the folder is blocked.
    ASSERT_TRUE(shown.Create(RegistryRoot::CurrentUser, kRegistryKeyPath));
    ASSERT_TRUE(silent.Create(RegistryRoot::CurrentUser, kRegistryKeyPath));
    const QString folder = QFileInfo(UserFile()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Puts a regular file where the folder was, so the path to the user file now leads through
    // something that is not a folder, which the system reports as ENOTDIR.
    WriteFile(folder, "in the way");

    // The outcome of WriteDword is read from the key's fields, while WriteString also returns it.
    // Both report the name of the value and not the path of the key.
    shown.WriteDword("Window Size X", 700);
    EXPECT_EQ(shown.m_failed, 1);
    EXPECT_EQ(shown.m_lastError, ENOTDIR);
    EXPECT_FALSE(shown.WriteString("Application Directory", "/opt/Tamrik"));
    EXPECT_EQ(m_sink.m_shown,
              (Shown{{"Error number 20\nCan't set registry value\n\tWindow Size X", kStyleError},
                     {"Error number 20\nCan't set registry value\n\tApplication Directory",
                      kStyleError}}));

    silent.WriteDword("Window Size X", 700);
    EXPECT_EQ(silent.m_failed, 1);
    EXPECT_EQ(silent.m_lastError, ENOTDIR);
    EXPECT_FALSE(silent.WriteString("Application Directory", "/opt/Tamrik"));
    EXPECT_EQ(m_sink.m_shown.size(), 2U);
}

TEST_F(RegistryKeyTest, WriteWithoutAnOpenKeyFails) {
    CRegistryKey key(m_sink);
    key.SetShowErrors(0);
    key.WriteDword("Window Size X", 700);
    EXPECT_EQ(key.m_failed, 1);
    // Without a successful Create there is no file to write to. The write ends with EBADF and must
    // not create the scope on its own.
    EXPECT_EQ(key.m_lastError, EBADF);
    EXPECT_FALSE(QFileInfo::exists(UserRoot()));
}

// The installer's side: it writes the machine-wide value that the program reads.
TEST_F(RegistryKeyTest, WriteStringIsReadBackByReadRegistryString) {
    {
        CRegistryKey key(m_sink);
        ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, kRegistryKeyPath));
        // The disposition tells a new key from one that was there before. The inner block ends the
        // first key, so the second Create has to find the stored one.
        EXPECT_EQ(key.m_disposition, kRegistryCreatedNewKey);
        EXPECT_TRUE(key.WriteString("Application Directory", "/opt/Tamrik, 2.2"));
        EXPECT_EQ(key.m_failed, 0);
    }
    CRegistryKey reopened(m_sink);
    ASSERT_TRUE(reopened.Create(RegistryRoot::LocalMachine, kRegistryKeyPath));
    EXPECT_EQ(reopened.m_disposition, kRegistryOpenedExistingKey);
    // On disk the value with its comma stands in quotes, but ReadRegistryString below must give it
    // back without them.
    EXPECT_EQ(ReadValues(SystemFile()),
              (Values{{"Application Directory", "\"/opt/Tamrik, 2.2\""}}));
    EXPECT_FALSE(QFileInfo::exists(UserRoot()));

    std::string directory;
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                 "Application Directory", directory, 1, m_sink),
              0);
    EXPECT_EQ(directory, "/opt/Tamrik, 2.2");
    EXPECT_TRUE(m_sink.m_shown.empty());
}

TEST_F(RegistryKeyTest, ReadRegistryStringReportsAMissingKeyOrValueWhenAsked) {
    // The dot marks a value that was never overwritten: all three failed reads below must leave it
    // alone, so a caller can put its default there beforehand.
    std::string directory = ".";
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                 "Application Directory", directory, 1, m_sink),
              ENOENT);
    EXPECT_FALSE(QFileInfo::exists(SystemRoot())); // reading creates nothing

    // Now the key exists but lacks the wanted value, so the read gets one step further and fails
    // with another message. Spaces in section and value names are written as %20 in the file.
    WriteFile(SystemFile(), "[Version%202.2]\nSetup%20Language=English\n");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                 "Application Directory", directory, 1, m_sink),
              ENOENT);
    // The same failure with the flag at 0 returns the same code but adds no message, which is why
    // three calls leave only two entries in the sink.
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                 "Application Directory", directory, 0, m_sink),
              ENOENT);
    EXPECT_EQ(directory, ".");
    EXPECT_EQ(m_sink.m_shown,
              (Shown{{"Error number 2\nCan't open registry subkey:\n\t"
                      "Software\\Kestrane Software\\Velmora\\Version 2.2",
                      kStyleError},
                     {"Error number 2\nwhen querying registry value\n\tApplication Directory",
                      kStyleError}}));
}

TEST_F(RegistryKeyTest, ReadDwordTakesIntegersOnly) {
    WriteFile(UserFile(), "[Version%202.2]\nWidth=700\nName=wide\n");
    CRegistryKey key(m_sink);
    ASSERT_TRUE(key.Create(RegistryRoot::CurrentUser, kRegistryKeyPath));
    // Starts at a number that the file does not hold, so the change to 700 can come only from the
    // read.
    int variable = 5;
    key.ReadDword("Width", variable);
    EXPECT_EQ(key.m_lastError, 0);
    EXPECT_EQ(key.m_type, kRegistryTypeDword);
    EXPECT_EQ(variable, 700);

    // Reading a value of the wrong type is not an error: m_lastError is 0, and m_type and m_data
    // describe the string found. Only the caller's variable is left as it was, so a caller who
    // needs to know must look at m_type.
    key.ReadDword("Name", variable);
    EXPECT_EQ(key.m_lastError, 0);
    EXPECT_EQ(key.m_type, kRegistryTypeString);
    EXPECT_STREQ(key.m_data.data(), "wide");
    EXPECT_EQ(variable, 700);

    // A missing value gives ENOENT and empties m_data, so the "wide" of the previous read does not
    // linger there.
    key.ReadDword("Height", variable);
    EXPECT_EQ(key.m_lastError, ENOENT);
    EXPECT_EQ(key.m_data[0], '\0');
    EXPECT_EQ(variable, 700);

    key.WriteDword("Height", -3); // read back before the file is read again
    key.ReadDword("Height", variable);
    EXPECT_EQ(key.m_type, kRegistryTypeDword);
    EXPECT_EQ(variable, -3);
    // Messages are on by default, yet the missing Height brought none: ReadDword tells of it only
    // through m_lastError.
    EXPECT_TRUE(m_sink.m_shown.empty());
}
} // namespace
