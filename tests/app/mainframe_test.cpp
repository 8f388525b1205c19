/*
 * Exercises the main window in both languages, from the user's input to the command number or the
 * visible text that results. Menu clicks and accelerator keys end in a callback that only records
 * numbers, so no command takes effect there. Tests of a command's effect register the frame's own
 * commands with a router and execute them on it directly. Lock keys come from a fake whose state a
 * test sets by hand, and the status bar has to pick that up on a key press or on activation.
 */
#include "app/commandids.h"
#include "app/commandrouter.h"
#include "app/geometrytracker.h"
#include "app/mainframe.h"
#include "app/statusbar.h"
#include "colonyview/colonystrings.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

namespace {
// Stands in for the keyboard's lock state. A key missing from the map counts as off, so an empty
// map means no lock is on.
class CFakeLocks : public CLockIndicators {
public:
    bool IsOn(LockKey key) const override { return m_on.contains(key) && m_on.at(key); }
    std::map<LockKey, bool> m_on;
};

struct SetCase {
    const char* name;
    bool english;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter in its
// output.
void PrintTo(const SetCase& set, std::ostream* out) {
    *out << set.name;
}

// A frame over one resource set that records every command it is given.
class MainFrameTest : public ::testing::TestWithParam<SetCase> {
protected:
    MainFrameTest()
        : m_resources(GetParam().english ? CResourceSet::Select(TAMRIK_BINARY_DIR "/bin")
                                         : CResourceSet::BuiltIn()),
          m_settings(800, 800) {}

    void SetUp() override {
        // Stops before any text is compared if the loaded set is not of the kind the case asks
        // for; the English texts come from a library, the German ones are built in.
        ASSERT_EQ(m_resources.IsLibrary(), GetParam().english);
        m_frame =
            std::make_unique<CMainFrame>(m_resources, m_settings, m_locks,
                                         [this](int command) { m_commands.push_back(command); });
    }

    // Qt gives a window its shortcuts only while it is active, so tests that send keys have to
    // call this first.
    void ShowActive() {
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }

    // The menus in the order of the menu bar; tests rely on it and take File as 0, the one with
    // the status bar item as 1 and the one with About as 3.
    std::vector<QMenu*> Popups() const {
        std::vector<QMenu*> popups;
        for (QAction* action : m_frame->menuBar()->actions()) {
            popups.push_back(action->menu());
        }
        return popups;
    }

    bool English() const { return GetParam().english; }

    CResourceSet m_resources;
    CSettings m_settings;
    CFakeLocks m_locks;
    std::vector<int> m_commands;
    // Declared last and so destroyed first, while the objects given to its constructor and the
    // list its callback writes to still exist.
    std::unique_ptr<CMainFrame> m_frame;
};

// The last argument makes the set's name part of the test's name, so names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BothSets, MainFrameTest,
                         ::testing::Values(SetCase{"German", false}, SetCase{"English", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(MainFrameTest, EveryMenuItemClickedInItsOpenMenuSendsItsCommand) {
    ShowActive();
    // Two files give two clickable entries. With none, the menu would show a greyed placeholder,
    // which sends nothing.
    m_frame->ShowRecentFiles({"/tmp/a.txt", "/tmp/b.txt"});
    // Listed from top to bottom, menu by menu, because the clicks below follow that order. The
    // four colony entries are visible without being filled; of the recent files just the two set
    // above are.
    const std::vector<int> expected = {ID_FILE_NEW,           ID_WHAT_THE_PARENTS_CARRY,
                                       ID_LIST_COLOURS,       ID_READ_HELP_TEXT,
                                       ID_NEW_COLONY,         ID_OPEN_COLONY,
                                       ID_RECENT_COLONY1,     ID_RECENT_COLONY1 + 1,
                                       ID_RECENT_COLONY1 + 2, ID_RECENT_COLONY1 + 3,
                                       ID_FILE_OPEN,          ID_FILE_SAVE,
                                       ID_FILE_SAVE_AS,       ID_FILE_EXPORT_CHART,
                                       ID_FILE_PRINT,         ID_FILE_PRINT_PREVIEW,
                                       ID_FILE_PRINT_SETUP,   ID_FILE_MRU_FILE1,
                                       ID_FILE_MRU_FILE1 + 1, ID_APP_EXIT,
                                       ID_VIEW_STATUS_BAR,    ID_VIEW_CHART,
                                       ID_DEINSTALLATION,     ID_APP_ABOUT};
    for (QMenu* popup : Popups()) {
        for (QAction* action : popup->actions()) {
            // Unused recent file entries stay in the menu as hidden actions and have no place to
            // click on.
            if (action->isSeparator() || !action->isVisible()) {
                continue;
            }
            // A click closes the menu, so it is opened anew for each item. It also has to be on
            // screen before the positions of its items can be used.
            popup->popup(m_frame->mapToGlobal(QPoint(10, 10)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
            EXPECT_TRUE(popup->isHidden()) << action->text().toStdString();
        }
    }
    // Comparing the whole list catches a missing, doubled or swapped command alike. Exit is only
    // recorded, which is why the frame survives it and the later menus can still be clicked.
    EXPECT_EQ(m_commands, expected);
}

TEST_P(MainFrameTest, MenuTextsStandAsTheSetGivesThem) {
    const std::vector<QMenu*> popups = Popups();
    ASSERT_EQ(popups.size(), 4U);
    const QString file = popups[0]->title();
    // The part after the tab is only the key's label. The German set writes Strg there, yet the
    // key itself is the same in both sets, as the accelerator test shows.
    const QString newItem = popups[0]->actions().at(0)->text();
    const QString about = popups[3]->actions().at(0)->text();
    if (English()) {
        EXPECT_EQ(file, "&File");
        EXPECT_EQ(newItem, "Enter &New Parents\tCtrl+N");
        EXPECT_EQ(about, "&About Velmora...");
    } else {
        EXPECT_EQ(file, "&Datei");
        EXPECT_EQ(newItem, "&Neues Elternpaar eingeben\tStrg+N");
        EXPECT_EQ(about, QString::fromUtf8("Inf&o über Velmora..."));
    }
}

TEST_P(MainFrameTest, EveryAcceleratorKeySendsItsCommand) {
    ShowActive();
    // Some commands have two keys, such as Ctrl+C and Ctrl+Ins, and both must send the same
    // number.
    const std::vector<std::pair<const char*, int>> keys = {
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+I", ID_WHAT_THE_PARENTS_CARRY},
        {"Ctrl+L", ID_LIST_COLOURS},
        {"Ctrl+H", ID_READ_HELP_TEXT},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+Q", ID_APP_EXIT},
        {"Ctrl+C", 57634},
        {"Ctrl+Ins", 57634},
        {"Ctrl+V", 57637},
        {"Shift+Ins", 57637},
        {"Ctrl+X", 57635},
        {"Shift+Del", 57635},
        {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643},
        {"F6", 57680},
        {"Shift+F6", 57681},
        {"Ctrl+G", ID_VIEW_CHART},
        {"Ctrl+Shift+N", ID_NEW_COLONY},
        {"Ctrl+Shift+O", ID_OPEN_COLONY},
    };
    for (const auto& [key, command] : keys) {
        // Cleared for each key, so the comparison demands exactly one command from it; a key that
        // sends nothing or sends twice fails.
        m_commands.clear();
        QTest::keySequence(m_frame.get(), QKeySequence(QString::fromLatin1(key)));
        EXPECT_EQ(m_commands, std::vector<int>{command}) << key;
    }
}

TEST_P(MainFrameTest, RecentFilesStandBeforeExitNumberedWithThePlaceholderGreyedWithoutAny) {
    // Returns the recent file entries as the user sees them: hidden ones left out, disabled ones
    // marked. It reads the menu afresh on each call, so it can be used after every change.
    const auto recent = [this] {
        QStringList shown;
        QMenu* file = Popups()[0];
        const QList<QAction*> actions = file->actions();
        // Exit is recognised by its key label, since its name differs between the languages.
        const auto exit = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text().contains("\tCtrl+Q") || action->text().contains("\tStrg+Q");
        });
        // The entries lie between the last two separators before Exit.
        for (auto it = exit - 2; it != actions.begin() && !(*it)->isSeparator(); --it) {
            // The walk runs upwards from Exit, so each text is put in front to restore the menu's
            // order.
            if ((*it)->isVisible()) {
                shown.prepend((*it)->text() + ((*it)->isEnabled() ? "" : " (greyed)"));
            }
        }
        return shown;
    };
    const QString placeholder =
        English() ? "Recent File (greyed)" : QString::fromUtf8("Zuletzt geöffnete Datei (greyed)");
    EXPECT_EQ(recent(), QStringList{placeholder});
    // An ampersand in a menu text marks the access key. The digits get one on purpose, while the
    // one in R&D is doubled so that it is shown as a character.
    m_frame->ShowRecentFiles({"/data/one.txt", "/data/R&D.txt", "/c.txt", "/d.txt"});
    EXPECT_EQ(recent(),
              (QStringList{"&1 /data/one.txt", "&2 /data/R&&D.txt", "&3 /c.txt", "&4 /d.txt"}));
    // A shorter list must also hide the entries that the longer one had filled.
    m_frame->ShowRecentFiles({"/c.txt"});
    EXPECT_EQ(recent(), QStringList{"&1 /c.txt"});
    m_frame->ShowRecentFiles({});
    EXPECT_EQ(recent(), QStringList{placeholder});
}

TEST_P(MainFrameTest, StatusBarShowsIdleTextAndTheHighlightedItemsPrompt) {
    ShowActive();
    CStatusBar& bar = m_frame->StatusBar();
    EXPECT_EQ(bar.IdleText(), English() ? "Ready" : "Bereit");

    // The file menu's entries are highlighted by key presses, each of which must replace the
    // prompt of the entry before.
    QMenu* file = Popups()[0];
    // Opened from the menu bar, as a click on "File" opens it.
    m_frame->menuBar()->setActiveAction(file->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    // Down twice highlights What the Parents Carry: its prompt is the text before the short
    // name; List Colours follows.
    QTest::keyClick(file, Qt::Key_Down);
    QTest::keyClick(file, Qt::Key_Down);
    ASSERT_EQ(file->activeAction(), file->actions().at(1));
    EXPECT_EQ(bar.currentMessage(),
              English() ? "Work out what the parents carry from the colours of their young."
                        : "Ermittelt aus den Farben der Jungen, was die Eltern tragen.");
    QTest::keyClick(file, Qt::Key_Down);
    EXPECT_EQ(bar.currentMessage(),
              English() ? "Lists all colours and genotypes as used by Velmora."
                        : QString::fromUtf8(
                              "Listet alle Farben und zugehörige Genotypen der Datenbank auf."));
    // A prompt without a short name stands whole.
    QTest::keyClick(file, Qt::Key_Down);
    EXPECT_EQ(bar.currentMessage(), English() ? "Information on program usage and gerbil genetics."
                                              : "Informationen zu Prgrammbenutzung und Genetik");
    // Prompts are temporary messages, so closing the menu has to leave none behind; the idle text
    // is kept apart and read through IdleText.
    file->hide();
    QTRY_VERIFY(bar.currentMessage().isEmpty());
}

TEST_P(MainFrameTest, LockPanesShowTheirTextOnlyWhileTheLockIsOn) {
    ShowActive();
    CStatusBar& bar = m_frame->StatusBar();
    for (LockKey key : {LockKey::Caps, LockKey::Num, LockKey::Scroll}) {
        EXPECT_TRUE(bar.PaneText(key).isEmpty());
    }
    // Changing the fake tells the bar nothing. The key press after it is the signal to look again,
    // and it does not alter the fake itself.
    m_locks.m_on = {{LockKey::Caps, true}, {LockKey::Scroll, true}};
    QTest::keyClick(m_frame.get(), Qt::Key_CapsLock);
    QTRY_COMPARE(bar.PaneText(LockKey::Caps), English() ? "CAP" : "UF");
    EXPECT_TRUE(bar.PaneText(LockKey::Num).isEmpty());
    // Scroll was switched on without a key of its own, so its text shows that one key press
    // refreshes all panes.
    EXPECT_EQ(bar.PaneText(LockKey::Scroll), English() ? "SCRL" : "RF");

    // Turned off elsewhere: the panes follow when the window is activated again.
    m_locks.m_on = {{LockKey::Num, true}};
    // The window is already active and would get no such event by itself, so one is sent to it
    // directly.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_frame.get(), &activate);
    QTRY_COMPARE(bar.PaneText(LockKey::Num), "NUM");
    EXPECT_TRUE(bar.PaneText(LockKey::Caps).isEmpty());
    EXPECT_TRUE(bar.PaneText(LockKey::Scroll).isEmpty());
}

TEST_P(MainFrameTest, StatusBarToggleHidesAndShowsTheBarWithItsCheckMark) {
    // The frame's callback in this fixture only records, so the command is executed on a router
    // that AddFrameCommands has filled first.
    CCommandRouter router;
    m_frame->AddFrameCommands(router);
    ShowActive();
    // The check mark is read from the menu's own action, which has to follow the bar in both
    // directions.
    QAction* item = Popups()[1]->actions().at(0);
    ASSERT_TRUE(item->isChecked());
    router.Execute(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame->StatusBar().isHidden());
    EXPECT_FALSE(item->isChecked());
    router.Execute(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->StatusBar().isHidden());
    EXPECT_TRUE(item->isChecked());
}

TEST_P(MainFrameTest, ExitClosesTheWindow) {
    CCommandRouter router;
    m_frame->AddFrameCommands(router);
    ShowActive();
    // True means the router found and ran the command; the window is gone from the screen by the
    // time the call returns.
    EXPECT_TRUE(router.Execute(ID_APP_EXIT));
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_P(MainFrameTest, ADroppedFileIsOpenedAndOtherDropsAreRefused) {
    std::vector<QString> opened;
    m_frame->SetOpenFile([&](const QString& path) { opened.push_back(path); });
    ShowActive();
    // Sends the drop even if the entering drag was refused, so a refusal must hold at both steps.
    // The result tells only whether the drag was accepted.
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(m_frame.get(), &enter);
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(m_frame.get(), &dropped);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drop({QUrl("https://example.org/a.txt")}));
    EXPECT_TRUE(opened.empty());
    // One local file among the addresses is enough for acceptance. The web address comes first and
    // must be passed over, so that only /tmp/b.txt is opened.
    EXPECT_TRUE(drop({QUrl("https://example.org/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")}));
    EXPECT_EQ(opened, std::vector<QString>{"/tmp/b.txt"});
}
} // namespace
