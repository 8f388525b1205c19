#pragma once

#include "app/commandrouter.h"
#include "dialogs/messagebox.h"
#include "genetics/model.h"
#include "report/listing.h"
#include "resources/resourceset.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CChartPane;
class CColonyWindows;
class CLockIndicators;
class CMainFrame;
class CRecentFiles;
class CTamrikDoc;
class CTamrikView;
class QTranslator;

// The program: its objects in their order (the listing store, the settings record with its
// store, then the genetics objects), torn down in reverse after the event loop, so that the
// settings are saved last but the listing; then start-up, the command routing and the window.
class CTamrikApp {
public:
    // programFolder is where VlmLocal.rcc is looked for: the program's own folder.
    explicit CTamrikApp(QString programFolder);
    ~CTamrikApp();
    CTamrikApp(const CTamrikApp&) = delete;
    CTamrikApp& operator=(const CTamrikApp&) = delete;

    // The resource set, Qt's own texts in its language, the output-language buttons and the
    // pending settings message; then a file named in arguments opens, or else the first
    // parent-entry dialog runs before any window exists. False when the program is to end
    // now, with ExitCode().
    bool InitInstance(const QStringList& arguments);
    int ExitCode() const { return m_exitCode; }

    // Runs a command by its number as the menu and the shortcut keys do.
    bool OnCommand(int command) const { return m_router.Execute(command); }

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    CChartPane* GetChartPane() const { return m_chartPane; }
    // The colony windows, built at the first colony asked for.
    CColonyWindows& Colonies();
    const CSettings& GetSettings() const { return m_settings; }
    CListing& GetListing() { return m_listing; }

private:
    void CreateMainWindow();
    void ShowMainWindow();
    void AddApplicationCommands();
    void AddDocumentCommands();
    void AddViewCommands();
    void OnAppAbout();
    // Opens a file and offers it among the recent files; a recent file that cannot be opened
    // is no longer offered.
    bool OpenFile(const QString& path);
    void OnRecentFile(int entry);
    void Remember(bool done);
    void AddColonyCommands();
    void ShowRecentColonies();
    // Exit from any window: the colonies closed first, each asking, then the main window.
    void Quit();

    QString m_programFolder;
    CListing m_listing;
    CSettings m_settings;
    CMessageBox m_messages{nullptr};
    CSettingsStore m_store;
    CModel m_model;
    std::optional<CResourceSet> m_resources;
    std::unique_ptr<QTranslator> m_qtTexts;
    std::unique_ptr<CLockIndicators> m_locks;
    CCommandRouter m_router;
    std::unique_ptr<CMessageBox> m_windowMessages;
    std::unique_ptr<CTamrikDoc> m_document;
    std::unique_ptr<CRecentFiles> m_recentFiles;
    // Destroyed first, with the view inside it, which uses the document.
    std::unique_ptr<CMainFrame> m_frame;
    CTamrikView* m_view = nullptr;
    CChartPane* m_chartPane = nullptr;
    std::unique_ptr<CRecentFiles> m_recentColonies;
    // Top-level windows of their own, closed before the main window goes.
    std::unique_ptr<CColonyWindows> m_colonies;
    int m_exitCode = 0;
};
