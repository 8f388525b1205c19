// Installs from the build's distribution folder, then starts the installed program on it.
#include "app/tamrikapp.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "modalscript.h"
#include "setup/installer.h"
#include "setupfixture.h"

#include <QAction>
#include <QMenuBar>

#include <string_view>

namespace {
class InstalledProgramTest : public SetupFixture {
protected:
    // The two literals are joined at compile time, so TAMRIK_BINARY_DIR has to be defined as a
    // quoted string.
    static QString DistFolder() { return TAMRIK_BINARY_DIR "/dist"; }
};

// Extras and the help menu read the same in both languages, so the first two menus and the help
// title tell which language was installed.
TEST_F(InstalledProgramTest, StartsInTheInstalledLanguageAndReadsTheInstalledHelpText) {
    struct Case {
        const char* language;
        QStringList menus;
        std::string_view helpTitle;
    };
    const Case cases[] = {
        {"English", {"&File", "&View", "Extras", "&?"}, "VELMORA - HELP"},
        {"Deutsch", {"&Datei", "&Ansicht", "Extras", "&?"}, "VELMORA - HILFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each language gets its own target, so the second run cannot pass on files from the
        // first.
        const QString directory = Target(c.language);
        CInstaller installer(QFile::encodeName(DistFolder()).toStdString(), m_sink);
        ASSERT_TRUE(installer.Install(c.language, directory.toStdString()));

        // The first parent-entry dialog is confirmed with Enter.
        const CModalScript script({kEnter});
        CTamrikApp program(directory);
        // The script must exist before this call, which opens the dialog and would otherwise wait
        // for input.
        ASSERT_TRUE(program.InitInstance({}));
        EXPECT_TRUE(script.Finished());
        // The directory recorded by the installer must match the one the program was started with.
        EXPECT_EQ(program.GetSettings().GetApplicationDirectory(), directory.toStdString());
        QStringList menus;
        for (const QAction* menu : program.GetMainFrame()->menuBar()->actions()) {
            menus << menu->text();
        }
        EXPECT_EQ(menus, c.menus);

        ASSERT_TRUE(program.OnCommand(ID_READ_HELP_TEXT));
        ASSERT_GT(program.GetListing().GetLineCount(), 1);
        EXPECT_EQ(program.GetListing().GetLine(0), c.helpTitle);
        program.GetMainFrame()->close();
    }
}
} // namespace
