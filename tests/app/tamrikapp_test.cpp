/*
 * Runs the whole application object inside the test process, from start-up to the values it leaves
 * on disk, with its configuration in temporary folders. A test records an installation where it
 * needs one, calls Start with an answer for the modal windows, sends commands through OnCommand,
 * then calls Exit and reads the user file back. Modal windows block the call that opens them, so
 * the driver answers from a timer that fires in their own event loop. Preferences are written when
 * the application is torn down, which is why checks on stored values come after Exit. A new driver
 * is put in place wherever a test wants a fresh record or another answer.
 */
#include "app/tamrikapp.h"

#include "../settings/scopefixture.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/statusbar.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyview/colonywindows.h"
#include "docview/tamrikdoc.h"
#include "modaldriver.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {
using Values = std::map<std::string, std::string>;

// Compared with QMetaObject::className(), which the driver records. A dialog class without
// Q_OBJECT would report the name of its base class instead.
const char* const kParentsDialog = "CParentsDlg";
const char* const kMessageBox = "QMessageBox";

// The program started as a user starts it, with both configuration scopes and its own folder
// in temporary folders: German without VlmLocal.rcc beside it, English with it.
class TamrikAppTest : public ScopeFixture {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test starts with half of
    // its folders. Both program folders are made each time; a test chooses its language merely by
    // the folder that Start passes on.
    void SetUp() override {
        ScopeFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(ProgramFolder(false)));
        ASSERT_TRUE(QDir().mkpath(ProgramFolder(true)));
        ASSERT_TRUE(QFile::copy(TAMRIK_BINARY_DIR "/bin/VlmLocal.rcc",
                                ProgramFolder(true) + "/VlmLocal.rcc"));
    }

    QString ProgramFolder(bool english) const {
        return m_root.filePath(english ? "english" : "german");
    }
    // Lies apart from both program folders, so a help text found here was not found beside the
    // running program.
    QString InstallFolder() const { return m_root.filePath("opt/Tamrik"); }

    // setup's machine-wide entry and the shipped help text in the installation folder.
    void InstallProgram(bool english = false) {
        // Must run before Start, since the installation directory is read during start-up.
        Install(InstallFolder().toUtf8());
        ASSERT_TRUE(QDir().mkpath(InstallFolder()));
        // QFile::copy never overwrites, so a second call within one test would fail here.
        ASSERT_TRUE(QFile::copy(english ? TAMRIK_BINARY_DIR "/bin/HelpEng.tx~"
                                        : TAMRIK_BINARY_DIR "/bin/HelpDeu.tx~",
                                InstallFolder() + "/Help.txt"));
    }

    // Starts the program; the driver answers every modal window of the start-up.
    bool Start(CModalDriver::Answer answer, const QStringList& arguments = {},
               bool english = false) {
        // The driver has to exist before InitInstance, which blocks on the dialogs it opens.
        // Replacing it also empties the record of seen windows, so each start counts from zero.
        m_driver.emplace(std::move(answer));
        m_app.emplace(ProgramFolder(english));
        // False means that start-up ended the program; ExitCode then tells a cancelled dialog (0)
        // from a file that could not be opened (1).
        return m_app->InitInstance(arguments);
    }

    // Closes the window as its close box does, then ends the program.
    void Exit() {
        // There is no frame after a start that ended early, and then only the teardown is left to
        // do.
        if (CMainFrame* frame = m_app->GetMainFrame()) {
            frame->close();
        }
        // Destroying the application saves the preferences and may show a message, so the driver
        // goes last: a modal window opened in between still gets its answer.
        m_app.reset();
        m_driver.reset();
    }

    // Pairs the values that move() and resize() set, so a test can compare with the very numbers
    // it passed. Needs a start that opened the main window.
    QRect FrameRect() const {
        const CMainFrame* frame = m_app->GetMainFrame();
        return {frame->pos(), frame->size()};
    }

    // Declared before the application and therefore destroyed after it: when a failed assertion
    // leaves a test before Exit, the teardown still has a driver.
    std::optional<CModalDriver> m_driver;
    std::optional<CTamrikApp> m_app;
};

TEST_F(TamrikAppTest, FirstStartAfterInstallationOpensTheDialogThenTheWindowAndWritesAllValues) {
    InstallProgram();
    ASSERT_TRUE(Start(CModalDriver::Accept));
    EXPECT_EQ(m_driver->Classes(), std::vector<std::string>{kParentsDialog});
    CMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Unbenannt - Velmora");
    // Every window shows the set's icon, read whole.
    const QImage icon = QImage(CResourceSet::BuiltIn().IconPath(128));
    // Two null images compare equal, so an icon that cannot be read would otherwise pass the
    // comparison below.
    ASSERT_FALSE(icon.isNull());
    // The way through a pixmap can change the pixel format, and images of different formats do not
    // compare equal; both sides are therefore converted to one format.
    EXPECT_EQ(QApplication::windowIcon()
                  .pixmap(icon.size())
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied),
              icon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The defaults of the 800 x 800 offscreen screen.
    EXPECT_EQ(FrameRect(), QRect(80, 40, 640, 720));
    EXPECT_GT(m_app->GetListing().GetLineCount(), 20);
    Exit();

    const Values values = ReadValues(UserFile());
    // Taken from the list by which the store reads and writes, so the expected number follows when
    // a value is added there.
    EXPECT_EQ(values.size(), CSettingsStore::kValueNames.size());
    EXPECT_EQ(values.at("Window Topleft X"), "80");
    EXPECT_EQ(values.at("Window Size Y"), "720");
}

TEST_F(TamrikAppTest, StartWithoutInstallationReportsErrorTwoOnceAndWritesNothing) {
    ASSERT_TRUE(Start(CModalDriver::Accept));
    // Fatal, because the first entry is used next. The order shows that the error is reported
    // first and start-up then goes on to the dialog.
    ASSERT_EQ(m_driver->Classes(), (std::vector<std::string>{kMessageBox, kParentsDialog}));
    // Refers into the driver's record: it is valid until another modal window is recorded or Exit
    // drops the driver, so the checks on it come first.
    const CModalDriver::Seen& box = m_driver->m_seen[0];
    EXPECT_TRUE(box.text.startsWith("Error number 2\n")) << box.text.toStdString();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "Velmora");
    // On the 800 x 800 screen this leaves equal margins: 800 - (80 + 640) = 80 at the right as at
    // the left, and 800 - (40 + 720) = 40 below as above.
    EXPECT_EQ(FrameRect(), QRect(80, 40, 640, 720));
    Exit();
    // Preferences are saved only while the record counts as installed, so not even an empty file
    // may appear.
    EXPECT_FALSE(QFile::exists(UserFile()));
}

TEST_F(TamrikAppTest, CancelledFirstDialogEndsWithoutAWindowAndStillSaves) {
    InstallProgram();
    EXPECT_FALSE(Start(CModalDriver::Reject));
    EXPECT_EQ(m_app->ExitCode(), 0);
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    // Hidden top-level widgets may exist at this point; only a visible one would mean that a
    // window was opened.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.cbegin(), windows.cend(),
                             [](const QWidget* window) { return window->isVisible(); }));
    Exit();
    // No frame was ever closed here, so the full set of values shows that saving hangs on the
    // teardown and not on the window.
    EXPECT_EQ(ReadValues(UserFile()).size(), CSettingsStore::kValueNames.size());
}

TEST_F(TamrikAppTest, AFileNamedOnTheCommandLineOpensWithoutTheDialog) {
    InstallProgram();
    const QString path = m_root.filePath("saved.txt");
    WriteFile(path, "first line\r\nsecond\r\n");
    // The option is passed over and the argument after it is taken as the file.
    ASSERT_TRUE(Start(CModalDriver::Accept, {"--unknown-option", path}));
    EXPECT_TRUE(m_driver->m_seen.empty());
    EXPECT_EQ(m_app->GetMainFrame()->windowTitle(), "saved.txt - Velmora");
    // The line end after "second" closes that line and does not begin a third, empty one.
    ASSERT_EQ(m_app->GetListing().GetLineCount(), 2);
    EXPECT_EQ(std::string(m_app->GetListing().GetLine(0)), "first line");
    Exit();
}

TEST_F(TamrikAppTest, AFileThatCannotBeOpenedIsReportedAndEndsTheProgram) {
    InstallProgram();
    EXPECT_FALSE(Start(CModalDriver::Accept, {m_root.filePath("missing.txt")}));
    EXPECT_EQ(m_app->ExitCode(), 1);
    // The message box alone: a file that fails to open does not lead on to the parents dialog.
    EXPECT_EQ(m_driver->Classes(), std::vector<std::string>{kMessageBox});
    Exit();
}

TEST_F(TamrikAppTest, AFileMeantAsARegisterThatIsNoneIsRefusedWithTheReason) {
    InstallProgram();
    // The first file has a "sex" column but no "id". The second is "id,sex" and a line feed in
    // UTF-16 without a byte order mark: 7 characters of 2 bytes make 14. The length is given
    // because the text would otherwise end at its first zero byte.
    const std::pair<const char*, QByteArray> files[] = {
        {"export.csv", "notes;sex;\"Zucht, Linie\"\r\n"},
        {"utf16.txt", QByteArray("i\0d\0,\0s\0e\0x\0\n\0", 14)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = m_root.filePath(name);
        WriteFile(path, bytes);
        EXPECT_FALSE(Start(CModalDriver::Accept, {path}));
        // The refused file must not turn up as plain text in the listing either.
        EXPECT_EQ(m_app->GetListing().GetLineCount(), 0);
        ASSERT_EQ(m_driver->m_seen.size(), 1U);
        EXPECT_TRUE(m_driver->m_seen[0].text.contains(name));
        // The first letter picks the expected reason: "export.csv" must name the absent column,
        // "utf16.txt" the encoding. The comparison heeds case, so the file name itself cannot
        // supply "UTF-16".
        EXPECT_TRUE(m_driver->m_seen[0].text.contains(name[0] == 'e' ? "id" : "UTF-16"));
        Exit();
    }
}

TEST_F(TamrikAppTest, FileOpenOpensARegisterInAColonyWindowAndRefusesOneThatDoesNotRead) {
    InstallProgram();
    const QString colony = m_root.filePath("export.csv");
    // Semicolons separate the columns here, so the quoted comma has to stay part of the third
    // column's name.
    WriteFile(colony, "id;sex;\"Name, Rufname\"\r\nA;m;Ann\r\n");
    const QString broken = m_root.filePath("broken.csv");
    WriteFile(broken, "notes;sex\r\nA;m\r\n");
    ASSERT_TRUE(Start(CModalDriver::Accept));
    // Copied, so that it can be compared after the commands have run.
    const std::string first(m_app->GetListing().GetLine(0));
    const int lines = m_app->GetListing().GetLineCount();
    // The broken file comes last on purpose of the checks after the loop: the driver they look at
    // is the one of the final pass.
    for (const QString& path : {colony, broken}) {
        SCOPED_TRACE(path.toStdString());
        m_driver.emplace([path](QDialog& modal, const CModalDriver::Seen&) {
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                // Relies on Qt's own file dialog, which opens with the focus in its file name
                // field.
                auto* field = qobject_cast<QLineEdit*>(dialog->focusWidget());
                ASSERT_NE(field, nullptr);
                field->setText(path);
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                modal.accept();
            }
        });
        m_app->OnCommand(ID_FILE_OPEN);
        // A register gets a window of its own and a refused one gets none; in both cases the main
        // listing stays as it was.
        ASSERT_EQ(m_app->GetListing().GetLineCount(), lines);
        EXPECT_EQ(std::string(m_app->GetListing().GetLine(0)), first);
    }
    // One window after two files: the broken one added none.
    ASSERT_EQ(m_app->Colonies().Windows().size(), 1);
    EXPECT_EQ(m_app->Colonies().Windows()[0]->Model().GetRegister().GetColumnName(2),
              "Name, Rufname");
    EXPECT_EQ(m_driver->Classes(), (std::vector<std::string>{"QFileDialog", kMessageBox}));
    EXPECT_TRUE(m_driver->m_seen[1].text.contains("broken.csv"));
    Exit();
}

TEST_F(TamrikAppTest, GeometryIsStoredAtExitAndRestoredAtTheNextStartUnchanged) {
    InstallProgram();
    ASSERT_TRUE(Start(CModalDriver::Accept));
    m_app->GetMainFrame()->move(150, 60);
    m_app->GetMainFrame()->resize(500, 400);
    // Moves and sizes may take effect through events, so this waits, for the program must have
    // noticed them before it ends.
    QTRY_COMPARE(FrameRect(), QRect(150, 60, 500, 400));
    Exit();
    const Values stored = ReadValues(UserFile());
    EXPECT_EQ(stored.at("Window Topleft X"), "150");
    EXPECT_EQ(stored.at("Window Size X"), "500");

    // Two rounds, so that an offset added at each save or restore, such as the height of a title
    // bar, would add up and show.
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(Start(CModalDriver::Accept));
        EXPECT_EQ(FrameRect(), QRect(150, 60, 500, 400));
        Exit();
        EXPECT_EQ(ReadValues(UserFile()), stored);
    }
}

TEST_F(TamrikAppTest, MovesDuringACancelledDialogAndAfterItAreNotStored) {
    InstallProgram();
    ASSERT_TRUE(Start(CModalDriver::Accept));
    CMainFrame* frame = m_app->GetMainFrame();
    frame->move(150, 60);
    // The move has to be settled before the command, because this is the position expected in the
    // file.
    QTRY_COMPARE(frame->pos(), QPoint(150, 60));

    // File, New: the window moves while the dialog is open, which is then cancelled.
    m_driver.emplace([frame](QDialog& modal, const CModalDriver::Seen&) {
        // Runs inside the dialog's event loop, while OnCommand is still waiting for it to return.
        frame->move(300, 200);
        modal.reject();
    });
    m_app->OnCommand(ID_FILE_NEW);
    frame->move(310, 210);
    QTRY_COMPARE(frame->pos(), QPoint(310, 210));
    Exit();
    // The position from before the command: neither 300, set while the dialog was open, nor 310,
    // set after it was cancelled.
    EXPECT_EQ(ReadValues(UserFile()).at("Window Topleft X"), "150");
}

TEST_F(TamrikAppTest, AStoredRectangleOffEveryScreenOpensAtTheDefaults) {
    InstallProgram();
    // Section and key names are percent-encoded as QSettings writes them, "%20" for a space. Only
    // the left edge is impossible: 5000 on a screen 800 wide.
    WriteFile(UserFile(), "[Version%202.2]\nWindow%20Topleft%20X=5000\nWindow%20Topleft%20Y=40\n"
                          "Window%20Size%20X=500\nWindow%20Size%20Y=400\n");
    ASSERT_TRUE(Start(CModalDriver::Accept));
    // The stored size of 500 x 400 would fit, yet it is dropped together with the position: the
    // rectangle is taken whole or not at all.
    EXPECT_EQ(FrameRect(), QRect(80, 40, 640, 720));
    Exit();
    EXPECT_EQ(ReadValues(UserFile()).at("Window Topleft X"), "80");
}

struct RouteCase {
    int command;
    const char* modalClass; // the window the command opens, or nothing
};

// The parameter is true for the English set and false for the German one.
class CommandRouteTest : public TamrikAppTest, public ::testing::WithParamInterface<bool> {};

// Gives readable test names, such as
// BothSets/CommandRouteTest.EveryCommandReachesItsOperation/German.
INSTANTIATE_TEST_SUITE_P(BothSets, CommandRouteTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "English" : "German"; });

// Every command of the menu and the accelerator table reaches its operation.
TEST_P(CommandRouteTest, EveryCommandReachesItsOperation) {
    const bool english = GetParam();
    InstallProgram(english);
    ASSERT_TRUE(Start(CModalDriver::Accept, {}, english));
    // Deinstallation must stay last: the button check after the loop reads the record that the
    // final pass leaves.
    const std::vector<RouteCase> dialogs = {
        {ID_FILE_NEW, kParentsDialog},
        {ID_WHAT_THE_PARENTS_CARRY, "CParentsCarryDlg"},
        {ID_FILE_OPEN, "QFileDialog"},
        {ID_FILE_SAVE, "QFileDialog"},
        {ID_FILE_SAVE_AS, "QFileDialog"},
        {ID_FILE_PRINT, "QPrintDialog"},
        {ID_FILE_PRINT_PREVIEW, "QPrintPreviewDialog"},
        {ID_FILE_PRINT_SETUP, "QPageSetupDialog"},
        {ID_APP_ABOUT, "CAboutDlg"},
        {ID_DEINSTALLATION, kMessageBox},
    };
    for (const RouteCase& c : dialogs) {
        // A new driver for each command, so that its record holds that command's windows alone.
        // Rejecting them leaves the program ready for the next command.
        m_driver.emplace(CModalDriver::Reject);
        EXPECT_TRUE(m_app->OnCommand(c.command));
        EXPECT_EQ(m_driver->Classes(), std::vector<std::string>{c.modalClass}) << c.command;
    }
    // The deinstallation question: Qt's own buttons in the language of the set.
    QStringList buttons = m_driver->m_seen.at(0).buttons;
    // Sorted, so that the order in which the box lists its buttons does not matter.
    buttons.sort();
    EXPECT_EQ(buttons, english ? QStringList({"&No", "&Yes"}) : QStringList({"&Ja", "&Nein"}));

    // None of the commands from here on may open a modal window, which the empty record confirms
    // further down.
    m_driver.emplace(CModalDriver::Reject);
    const CListing& listing = m_app->GetListing();
    m_app->OnCommand(ID_LIST_COLOURS);
    EXPECT_EQ(std::string(listing.GetLine(0)),
              english ? "Velmora - Colours Listing" : "Velmora - Farbenliste");
    m_app->OnCommand(ID_READ_HELP_TEXT);
    EXPECT_EQ(std::string(listing.GetLine(0)), english ? "VELMORA - HELP" : "VELMORA - HILFE");
    // The shipped text is Windows-1252: its umlauts arrive whole.
    EXPECT_NE(std::string(listing.GetLine(2)).find(english ? "gerbils" : "Rennmäuse"),
              std::string::npos)
        << listing.GetLine(2);
    m_app->OnCommand(ID_VIEW_STATUS_BAR);
    // isHidden() asks about the bar itself, whereas isVisible() would also be false if just its
    // parent were not shown.
    EXPECT_TRUE(m_app->GetMainFrame()->StatusBar().isHidden());
    EXPECT_TRUE(m_driver->m_seen.empty());
    m_app->OnCommand(ID_APP_EXIT);
    EXPECT_FALSE(m_app->GetMainFrame()->isVisible());
    Exit();
}

TEST_F(TamrikAppTest, WhatTheParentsCarryShowsItsListingAsANewDocumentAndCancelKeepsTheLast) {
    InstallProgram();
    const QString path = m_root.filePath("saved.txt");
    WriteFile(path, "first line\r\n");
    // Started with a file, so that a cancelled dialog can be seen to leave both the text and the
    // name in the title.
    ASSERT_TRUE(Start(CModalDriver::Accept, {path}));
    m_driver.emplace(CModalDriver::Reject);
    m_app->OnCommand(ID_WHAT_THE_PARENTS_CARRY);
    EXPECT_EQ(m_driver->Classes(), std::vector<std::string>{"CParentsCarryDlg"});
    EXPECT_EQ(m_app->GetListing().GetLineCount(), 1);
    EXPECT_EQ(m_app->GetMainFrame()->windowTitle(), "saved.txt - Velmora");

    // OK on the prefilled parents: the listing in the output language, under no file.
    m_driver.emplace(CModalDriver::Accept);
    m_app->OnCommand(ID_WHAT_THE_PARENTS_CARRY);
    const CListing& listing = m_app->GetListing();
    // Fatal, since the lines with index 8 and 11 are read next.
    ASSERT_GT(listing.GetLineCount(), 20);
    EXPECT_EQ(std::string(listing.GetLine(8)), "/// Eltern:");
    EXPECT_EQ(std::string(listing.GetLine(11)),
              "    Elternteil 1:  A- C- E- G- P-  (72 Genotyp(en))");
    EXPECT_EQ(m_app->GetMainFrame()->windowTitle(), "Unbenannt - Velmora");
    Exit();
}

TEST_F(TamrikAppTest, RecentFilesAreOfferedAtTheNextStartAndAVanishedOneIsRefusedAndDropped) {
    InstallProgram();
    const QString path = m_root.filePath("saved.txt");
    WriteFile(path, "first line\r\n");
    ASSERT_TRUE(Start(CModalDriver::Accept, {path}));
    Exit();

    ASSERT_TRUE(Start(CModalDriver::Accept));
    // Looks the entries up anew at each call. The first menu can hold hidden actions, so only a
    // visible one that begins with "&1 " counts as offered.
    const auto offered = [this] {
        QStringList texts;
        for (const QAction* action :
             m_app->GetMainFrame()->menuBar()->actions().at(0)->menu()->actions()) {
            if (action->isVisible() && action->text().startsWith("&1 ")) {
                texts.push_back(action->text());
            }
        }
        return texts;
    };
    EXPECT_EQ(offered(), QStringList{"&1 " + path});
    ASSERT_TRUE(QFile::remove(path));
    const int lines = m_app->GetListing().GetLineCount();
    m_app->OnCommand(ID_FILE_MRU_FILE1);
    // The driver is still the one from the start: entry 0 is the parents dialog, entry 1 the
    // message about the vanished file.
    ASSERT_EQ(m_driver->m_seen.size(), 2U);
    EXPECT_EQ(m_driver->m_seen[1].className, kMessageBox);
    EXPECT_TRUE(m_driver->m_seen[1].text.startsWith("Error number 2\n"))
        << m_driver->m_seen[1].text.toStdString();
    EXPECT_EQ(m_app->GetListing().GetLineCount(), lines);
    EXPECT_TRUE(offered().isEmpty());
    Exit();
    // Another start shows that the entry is gone from the stored list too, not just from the open
    // menu.
    ASSERT_TRUE(Start(CModalDriver::Accept));
    EXPECT_TRUE(offered().isEmpty());
    Exit();
}

TEST_F(TamrikAppTest, DeinstallationYesEndsTheProgramAndNothingIsWritten) {
    InstallProgram();
    ASSERT_TRUE(Start(CModalDriver::Accept));
    m_driver.emplace([](QDialog& modal, const CModalDriver::Seen& seen) {
        // The question is told from the closing message by its two buttons. Yes is clicked because
        // accept() would close the box without choosing a button.
        if (seen.buttons.size() == 2) {
            static_cast<QMessageBox&>(modal).button(QMessageBox::Yes)->click();
        } else {
            modal.accept();
        }
    });
    m_app->OnCommand(ID_DEINSTALLATION);
    ASSERT_EQ(m_driver->m_seen.size(), 2U);
    EXPECT_TRUE(m_driver->m_seen[1].text.endsWith(InstallFolder()));
    EXPECT_FALSE(m_app->GetMainFrame()->isVisible());
    Exit();
    // Exit runs the usual teardown, so the empty user file shows that the program no longer counts
    // as installed. The machine-wide entry is gone as well.
    EXPECT_TRUE(ReadValues(UserFile()).empty());
    EXPECT_TRUE(ReadValues(SystemFile()).empty());
}
} // namespace

namespace {
// Exit from a colony window or the main window closes every window, each colony with unsaved
// changes asking; Cancel on one keeps it and every window after it.
TEST_F(TamrikAppTest, ExitFromAnyWindowAsksForEachUnsavedColonyAndEndsTheProgram) {
    InstallProgram();
    const QString first = m_root.filePath("first.csv");
    const QString second = m_root.filePath("second.csv");
    WriteFile(first, "id,sex\r\nA,m\r\n");
    WriteFile(second, "id,sex\r\nB,f\r\n");
    ASSERT_TRUE(Start(CModalDriver::Accept, {first}));
    CColonyWindows& colonies = m_app->Colonies();
    ASSERT_NE(colonies.OpenColony(second), nullptr);
    const QList<CColonyWindow*> windows = colonies.Windows();
    ASSERT_EQ(windows.size(), 2);
    for (CColonyWindow* window : windows) {
        // Adding an animal gives each colony an unsaved change, so that closing its window has
        // something to ask about.
        window->Execute(ID_COLONY_ADD_ANIMAL);
    }
    // Builds the answer for one button. The cast holds only while message boxes are the sole modal
    // windows that open, as in the rest of this test.
    const auto answer = [](QMessageBox::StandardButton button) {
        return [button](QDialog& modal, const CModalDriver::Seen&) {
            static_cast<QMessageBox&>(modal).button(button)->click();
        };
    };
    m_driver.emplace(answer(QMessageBox::Cancel));
    windows.back()->Execute(ID_COLONY_EXIT);
    // One box, not two: the first Cancel stops the whole exit, and the other colony is not asked.
    EXPECT_EQ(m_driver->Classes(), std::vector<std::string>{kMessageBox});
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_TRUE(m_app->GetMainFrame()->isVisible());

    m_driver.emplace(answer(QMessageBox::No));
    m_app->OnCommand(ID_APP_EXIT);
    // One question for each of the two unsaved colonies.
    EXPECT_EQ(m_driver->m_seen.size(), 2U);
    // Objects given to deleteLater() wait for an event loop, and none runs here, so their deletion
    // is carried out by hand before the list is checked. The window pointers taken above must not
    // be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(colonies.Windows().isEmpty());
    EXPECT_FALSE(m_app->GetMainFrame()->isVisible());
    // Nothing was saved.
    EXPECT_EQ(ReadFile(first), "id,sex\r\nA,m\r\n");
    Exit();
}
} // namespace
