/*
 * Drives CSetupApp::InitInstance from the keyboard and checks its windows, its status and what it
 * installed. InitInstance does not return while its windows are open, so each test first builds a
 * CModalScript, whose timer fires during that wait and hands each new window to the next step.
 * Finished() then shows that no expected window was missing, while one too many is closed with a
 * failure by the script's time limit. The files and the record are checked only after InitInstance
 * has returned.
 */
#include "setup/setupapp.h"

#include "modalscript.h"
#include "resources/resourceset.h"
#include "settings/settings.h"
#include "setup/setupdlg.h"
#include "setupfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {
// Types over the proposed directory, then picks the language with the Up key if asked.
CModalScript::Step Choose(const QString& directory, bool german) {
    // Captures by value because the step runs later, when the arguments of Choose may be gone.
    return [directory, german](QWidget& dialog) {
        QWidget* edit = dialog.focusWidget();
        // Leaves only this step; the dialog then stays open until the script's time limit closes
        // it.
        ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
        QTest::keyClicks(edit, directory);
        if (german) {
            Press(dialog, Qt::Key_Tab);
            // The list starts on English, the second of two entries, so one Up selects Deutsch.
            Press(dialog, Qt::Key_Up);
        }
        Press(dialog, Qt::Key_Return);
    };
}

using SetupAppTest = SetupFixture;

TEST_F(SetupAppTest, DialogOpensOnTheProposedDirectoryWithEnglishSelectedAndTabReachesTheList) {
    CModalScript script({[](QWidget& window) {
        // A window of another type throws here instead of being tested as the dialog.
        auto& dialog = dynamic_cast<CSetupDlg&>(window);
        EXPECT_EQ(dialog.windowTitle(), "Setup - Velmora");
        // Premultiplied, so that the colour of transparent pixels does not count.
        const QImage icon = QImage(CResourceSet::BuiltIn().IconPath(128))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(dialog.windowIcon()
                      .pixmap(icon.size())
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  icon);

        auto* directory = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(directory, nullptr);
        EXPECT_EQ(directory->text(), "/opt/Tamrik");
        // The whole proposal is selected, so typing replaces it; Choose relies on this.
        EXPECT_EQ(directory->selectedText(), "/opt/Tamrik");
        auto* language = dialog.Template().Get<QComboBox>(CSetupDlg::kLanguage);
        EXPECT_EQ(language->currentText(), "English");
        EXPECT_EQ(language->count(), 2);
        EXPECT_EQ(language->itemText(0), "Deutsch");

        // Both languages side by side, every control inside the dialog.
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
            EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->text().toStdString();
        }
        EXPECT_TRUE(texts.contains("Bitte wählen Sie eine Sprache."));
        EXPECT_TRUE(texts.contains("Select a language, please."));
        EXPECT_TRUE(dialog.rect().contains(dialog.Template().Get<QPushButton>(2)->geometry()));

        Press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), language);
        Press(dialog, Qt::Key_Escape);
    }});
    // Cancelling counts as a normal end, with status 0.
    EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 0);
    EXPECT_TRUE(script.Finished());
    // Cancelled: nothing installed, nothing recorded.
    EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
    EXPECT_EQ(Files(Target("")), QStringList());
}

TEST_F(SetupAppTest, KeyboardInstallationEndsWithThePlainSuccessBoxAndStatusZero) {
    const std::pair<bool, QStringList> cases[] = {
        {false, {"Help.txt", "Tamrik", "Uninstall.txt", "VlmLocal.rcc"}},
        {true, {"Help.txt", "Tamrik", "Uninstall.txt"}},
    };
    for (const auto& [german, files] : cases) {
        SCOPED_TRACE(german ? "Deutsch" : "English");
        const QString directory = Target(german ? "Deutsch" : "English");
        // One step for the dialog and one for the success box; only the latter is a QMessageBox
        // and so appears in m_boxes.
        CModalScript script({Choose(directory, german), kEnter});
        EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.m_boxes, (std::vector<std::pair<std::string, QMessageBox::Icon>>{
                                      {"Velmora\t\nsuccessfully installed in directory:\t\n\n" +
                                           directory.toStdString() + "\t",
                                       QMessageBox::NoIcon}}));
        EXPECT_EQ(Files(directory), files);
        EXPECT_EQ(RecordedDirectory(), directory.toStdString());
    }
}

TEST_F(SetupAppTest, ExistingDirectoryShowsBothErrorBoxesAndEndsWithStatusOne) {
    ASSERT_TRUE(QDir().mkpath(Target("Tamrik")));
    // Three windows are answered: the dialog, the reason and the general failure. The program then
    // ends without returning to the dialog.
    CModalScript script({Choose(Target("Tamrik"), false), kEnter, kEnter});
    EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.m_boxes,
              (std::vector<std::pair<std::string, QMessageBox::Icon>>{
                  {"Could not create directory\t\n     " + Target("Tamrik").toStdString() +
                       "\t\n\nDirectory already exists.",
                   QMessageBox::Critical},
                  {"Setup failed!\t", QMessageBox::Critical}}));
    EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
}
} // namespace
