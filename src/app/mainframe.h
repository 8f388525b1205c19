#pragma once

#include "app/commandids.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>

class CCommandRouter;
class CGeometryTracker;
class CLockIndicators;
class CResourceSet;
class CSettings;
class CStatusBar;
struct MenuItem;

// The program's only top-level window: menu 128 and the accelerator table of the resource set
// in force, the status bar, the stored size and place, and the frame's own commands (Exit,
// the status-bar toggle, Deinstallation). Every menu item and shortcut goes to the command
// routing by its number.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    using Execute = std::function<void(int command)>;
    using OpenFile = std::function<void(const QString& path)>;

    CMainFrame(const CResourceSet& resources, CSettings& settings, const CLockIndicators& locks,
               Execute execute);
    ~CMainFrame() override;

    // Exit, the status-bar toggle and Deinstallation, after the other layers' commands.
    void AddFrameCommands(CCommandRouter& router);
    // A file dropped onto the window is opened through this, as Ctrl+O would.
    void SetOpenFile(OpenFile openFile) { m_openFile = std::move(openFile); }

    // The recent files as the File menu offers them, the most recent first; with none, the
    // menu's placeholder, greyed.
    void ShowRecentFiles(const QStringList& files);

    void OnAppExit();
    void OnDeinstallation();
    void ToggleStatusBar();

    CStatusBar& StatusBar() const { return *m_statusBar; }
    // The menu item of a command, for its check mark and greying; null when the menu has none.
    QAction* GetMenuAction(int command) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    void BindAccelerators();
    void AddRecentFileItems(QMenu& menu, const MenuItem& placeholder);

    const CResourceSet& m_resources;
    CSettings& m_settings;
    Execute m_execute;
    OpenFile m_openFile;
    CStatusBar* m_statusBar;
    CGeometryTracker* m_tracker;
    QAction* m_statusBarAction = nullptr;
    std::array<QAction*, kRecentFileCount> m_recentFiles{};
    QString m_noRecentFile;
    std::map<int, QAction*> m_menuActions;
};
