// Without QSettings::setPath the scopes follow the XDG folders of the environment: the
// per-user scope $XDG_CONFIG_HOME, the machine-wide scope the first of $XDG_CONFIG_DIRS.
#include "scopefixture.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString Folder(const char* variable, int index) {
    return QString::fromLocal8Bit(qgetenv(variable)).split(u':').at(index);
}

TEST(XdgScopes, MachineWideIsTheFirstConfigDirAndPerUserTheConfigHome) {
    InstallInScope(Folder("XDG_CONFIG_DIRS", 1), "/opt/Second");
    CCapturingSink sink;
    CSettings uninstalled(800, 600);
    CSettingsStore::Load(uninstalled, sink);
    EXPECT_EQ(uninstalled.m_installed, 0); // the second folder is not consulted

    InstallInScope(Folder("XDG_CONFIG_DIRS", 0), "/opt/First");
    CSettings settings(800, 600);
    {
        const CSettingsStore store(settings, sink);
        EXPECT_EQ(settings.m_installed, 1);
        EXPECT_EQ(settings.GetApplicationDirectory(), "/opt/First");
    }
    QFile user(Folder("XDG_CONFIG_HOME", 0) + "/Kestrane Software/Velmora.conf");
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_TRUE(user.readAll().contains("Window%20Size%20X=640"));
}
} // namespace

int main(int argc, char* argv[]) {
    // Before any QSettings exists: Qt reads the folders once.
    const QTemporaryDir root;
    if (!root.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_DIRS",
            QFile::encodeName(root.filePath("first") + ':' + root.filePath("second")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
