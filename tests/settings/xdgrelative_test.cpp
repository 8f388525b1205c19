// Relative folders in $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS are ignored, as the XDG rules
// say: the per-user scope falls back to $HOME/.config, the machine-wide scope to the first
// absolute folder. The working folder holds scopes under the relative names as traps.
#include "scopefixture.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
TEST(XdgRelativeFolders, AreIgnored) {
    const QDir root = QDir::current(); // the temporary root
    InstallInScope(root.filePath("relative-system"), "/opt/Relative");
    InstallInScope(root.filePath("system"), "/opt/Absolute");
    CCapturingSink sink;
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
