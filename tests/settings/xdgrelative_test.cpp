// Relative folders in $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS are ignored, as the XDG rules
// say: the per-user scope falls back to $HOME/.config, the machine-wide scope to the first
// absolute folder. The working folder holds scopes under the relative names as traps.
#include "settings/messagesink.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class CSilentSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

void Install(const QString& configFolder, const QByteArray& directory) {
    const QString path = configFolder + "/Kestrane Software/Velmora.conf";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Version%202.2]\nApplication%20Directory=" + directory + "\n");
}

TEST(XdgRelativeFolders, AreIgnored) {
    const QDir root = QDir::current(); // the temporary root
    Install(root.filePath("relative-system"), "/opt/Relative");
    Install(root.filePath("system"), "/opt/Absolute");
    CSilentSink sink;
    CSettings settings(800, 600);
    {
        const CSettingsStore store(settings, sink);
        EXPECT_EQ(settings.GetApplicationDirectory(), "/opt/Absolute");
    }
    EXPECT_TRUE(QFileInfo::exists(root.filePath("home/.config/Kestrane Software/Velmora.conf")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("relative-home")));
}
} // namespace

int main(int argc, char* argv[]) {
    // Before any QSettings exists: Qt reads the folders once.
    const QTemporaryDir root;
    if (!root.isValid() || !QDir::setCurrent(root.path())) {
        return 1;
    }
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_HOME", "relative-home");
    qputenv("XDG_CONFIG_DIRS", "relative-system:" + QFile::encodeName(root.filePath("system")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
