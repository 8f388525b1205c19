/*
 * Turns the menu and the accelerator table of the resource set into Qt actions and passes the
 * command number of each triggered one to m_execute. The constructor sets the status bar, builds
 * the menu, binds the keys and then places the window. Menu items and shortcuts are separate
 * actions, so greying a menu item does not disable its key. The commands the frame carries out
 * itself are given to the router in AddFrameCommands, and a dropped file leaves through
 * m_openFile.
 */
#include "app/mainframe.h"

#include "app/commandids.h"
#include "app/commandrouter.h"
#include "app/deinstallation.h"
#include "app/geometrytracker.h"
#include "app/statusbar.h"
#include "dialogs/droppedfile.h"
#include "dialogs/messagebox.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {
// The prompt of a command: its string up to the "\n" before the short name.
QString Prompt(const CResourceSet& resources, int command) {
    const std::string text = resources.String(command);
    // Without a "\n", find gives npos and substr keeps the whole string.
    return QString::fromStdString(text.substr(0, text.find('\n')));
}
} // namespace

CMainFrame::CMainFrame(const CResourceSet& resources, CSettings& settings,
                       const CLockIndicators& locks, Execute execute)
    : m_resources(resources), m_settings(settings), m_execute(std::move(execute)),
      m_statusBar(new CStatusBar(resources, locks, this)),
      m_tracker(new CGeometryTracker(*this, settings)) {
    setObjectName("CMainFrame");
    setStatusBar(m_statusBar);
    BuildMenu();
    BindAccelerators();
    setAcceptDrops(true);
    m_tracker->Place();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenu() {
    std::vector<MenuPopup> menu;
    m_resources.LoadMenu(IDR_MAINFRAME, menu);
    for (const MenuPopup& popup : menu) {
        QMenu* popupMenu = menuBar()->addMenu(QString::fromStdString(popup.text));
        for (const MenuItem& item : popup.items) {
            if (item.command == 0) {
                popupMenu->addSeparator();
                continue;
            }
            // One placeholder item stands for the whole recent list. Its actions go into
            // m_recentFiles and not into m_menuActions, so GetMenuAction does not find them.
            if (item.command == ID_FILE_MRU_FILE1) {
                AddRecentFileItems(*popupMenu, item);
                continue;
            }
            // The text keeps its "\tStrg+N": Qt shows the part after the tab as the
            // shortcut column. The keys themselves belong to the accelerator table.
            QAction* action = popupMenu->addAction(QString::fromStdString(item.text));
            action->setStatusTip(Prompt(m_resources, item.command));
            const int command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { m_execute(command); });
            // If a command occurs twice in the menu, try_emplace keeps the first action; the
            // second still runs the command, but GetMenuAction does not return it.
            m_menuActions.try_emplace(command, action);
            if (command == ID_VIEW_STATUS_BAR) {
                action->setCheckable(true);
                action->setChecked(true);
                m_statusBarAction = action;
            }
        }
    }
}

void CMainFrame::AddRecentFileItems(QMenu& menu, const MenuItem& placeholder) {
    // Must be set before the ShowRecentFiles call below, which shows this text for an empty list.
    m_noRecentFile = QString::fromStdString(placeholder.text);
    for (int i = 0; i < kRecentFileCount; ++i) {
        const int command = ID_FILE_MRU_FILE1 + i;
        QAction* action = menu.addAction(QString());
        action->setStatusTip(Prompt(m_resources, command));
        connect(action, &QAction::triggered, this, [this, command] { m_execute(command); });
        m_recentFiles[static_cast<std::size_t>(i)] = action;
    }
    ShowRecentFiles({});
}

void CMainFrame::ShowRecentFiles(const QStringList& files) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_recentFiles[static_cast<std::size_t>(i)];
        if (action == nullptr) {
            continue;
        }
        // With two files, entries 0 and 1 are visible and enabled and the rest hidden; with none,
        // entry 0 alone is visible, disabled and carrying the placeholder text.
        const bool offered = i < files.size();
        const bool placeholder = files.isEmpty() && i == 0;
        action->setVisible(offered || placeholder);
        action->setEnabled(offered);
        // "&1 " and the path, its ampersands doubled so that none is taken for a mnemonic.
        action->setText(offered ? "&" + QString::number(i + 1) + " " +
                                      QString(files[i]).replace(u'&', QStringLiteral("&&"))
                                : m_noRecentFile);
    }
}

void CMainFrame::BindAccelerators() {
    std::vector<Accelerator> table;
    m_resources.LoadAccelerators(IDR_MAINFRAME, table);
    for (const Accelerator& accelerator : table) {
        auto* action = new QAction(this);
        // Portable text means key names such as "Ctrl+N", read the same way whatever the user's
        // locale.
        action->setShortcut(QKeySequence::fromString(QString::fromStdString(accelerator.key),
                                                     QKeySequence::PortableText));
        const int command = accelerator.command;
        connect(action, &QAction::triggered, this, [this, command] { m_execute(command); });
        // Belonging to the window, the action answers its shortcut without appearing in a menu.
        addAction(action);
    }
}

QAction* CMainFrame::GetMenuAction(int command) const {
    const auto it = m_menuActions.find(command);
    return it == m_menuActions.end() ? nullptr : it->second;
}

void CMainFrame::AddFrameCommands(CCommandRouter& router) {
    router.Add(ID_APP_EXIT, [this] { OnAppExit(); });
    router.Add(ID_DEINSTALLATION, [this] { OnDeinstallation(); });
    router.Add(ID_VIEW_STATUS_BAR, [this] { ToggleStatusBar(); });
}

void CMainFrame::OnAppExit() {
    close();
}

void CMainFrame::ToggleStatusBar() {
    // isHidden tells the bar's own state; isVisible would also be false while the frame itself is
    // not shown.
    m_statusBar->setHidden(!m_statusBar->isHidden());
    if (m_statusBarAction != nullptr) {
        // A click on the menu item has already flipped its check mark, a shortcut has not; taking
        // the mark from the bar is right for both. setChecked does not emit triggered, so the
        // command does not run again.
        m_statusBarAction->setChecked(!m_statusBar->isHidden());
    }
}

void CMainFrame::OnDeinstallation() {
    CMessageBox messages(this);
    CDeinstallation deinstallation(
        m_settings, m_resources, messages,
        [&messages](const std::string& question) { return messages.AskYesNo(question); });
    if (deinstallation.Run()) {
        OnAppExit();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only where the drag was accepted, so a drag without a usable file is
    // refused from the start.
    if (!CDroppedFile::First(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = CDroppedFile::First(event->mimeData());
    // m_openFile is empty until SetOpenFile is called, and calling an empty std::function throws.
    if (path.isEmpty() || !m_openFile) {
        return;
    }
    event->acceptProposedAction();
    activateWindow();
    m_openFile(path);
}
