/*
 * Starts the program and ties its parts together. InitInstance selects the resource set, then
 * either opens the file named on the command line or runs the new-calculation dialog, and returns
 * false when the event loop is not to start. CreateMainWindow builds the frame, document, view and
 * chart pane and fills the command router, which keeps the first handler given for a number, so
 * the order of the Add...Commands calls matters. OpenFile sends registers to colony windows and
 * other files to the document. The colony windows are made on first use, by Colonies().
 */
#include "app/tamrikapp.h"

#include "app/chartpane.h"
#include "app/commandids.h"
#include "app/lockindicators.h"
#include "app/mainframe.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindows.h"
#include "dialogs/aboutdlg.h"
#include "dialogs/newcalculation.h"
#include "dialogs/resourceicon.h"
#include "dialogs/themeicon.h"
#include "docview/tamrikdoc.h"
#include "docview/tamrikview.h"
#include "resources/languagefolder.h"
#include "settings/recentfiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <utility>

namespace {
// Needs the QApplication to exist already: the constructor calls this in its initialiser list, so
// main creates the application object first.
QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->size();
}

// With the German set, Qt's own dialogs and buttons speak German too (Debian's
// qt6-translations-l10n); Qt's source texts are English.
std::unique_ptr<QTranslator> InstallQtTexts(const CResourceSet& resources) {
    if (resources.IsLibrary()) {
        return nullptr;
    }
    // The default locale stays German even when the load below fails; then only Qt's own texts
    // remain English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::German), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    // Qt does not take ownership, and a translator's destructor removes it again, so the caller
    // must keep the returned pointer for as long as the texts are wanted.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// The first argument that is no option names the file to open; options starting with "-"
// are ignored, as the platform's command line has always ignored flags it does not know.
QString FileArgument(const QStringList& arguments) {
    // For the arguments "-x", "a.txt", "b.txt" this gives "a.txt"; the rest are not looked at.
    // Without a file name the result is empty, which InitInstance takes as a start with the
    // dialog.
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'-')) {
            return argument;
        }
    }
    return {};
}
} // namespace

CTamrikApp::CTamrikApp(QString programFolder)
    : m_programFolder(std::move(programFolder)),
      m_settings(ScreenSize().width(), ScreenSize().height()), m_store(m_settings, m_messages),
      m_model(m_listing, m_settings) {
}

CTamrikApp::~CTamrikApp() = default;

bool CTamrikApp::InitInstance(const QStringList& arguments) {
    // Comes first: the Qt texts, the languages, the icon and the windows below all read from this
    // set.
    m_resources = CResourceSet::Select(m_programFolder);
    m_settings.m_languageFolder =
        CLanguageFolder::For(QFile::encodeName(m_programFolder).toStdString());
    m_qtTexts = InstallQtTexts(*m_resources);
    m_settings.InitLanguages(*m_resources, m_messages);
    // Every window of the program, the first dialog included, shows the set's icon.
    if (const QIcon icon = CResourceIcon::Load(*m_resources, IDR_MAINFRAME); !icon.isNull()) {
        QApplication::setWindowIcon(
            CThemeIcon::Load(CThemeIcon::kProgramIconName, icon, CThemeIcon::DataFolders()));
    }
    // The desktop finds the program's entry, and with it the icon's name, by this id.
    QGuiApplication::setDesktopFileName(CThemeIcon::kProgramIconName);
    if (const QString file = FileArgument(arguments); !file.isEmpty()) {
        // Built before the file is read, since OpenFile needs the document and the recent files. A
        // listing's window is shown only after it has opened, so one that fails ends the program
        // without showing an empty frame.
        CreateMainWindow();
        // A colony opens in a window of its own, in front of the main window.
        const bool colony = CColonyWindows::IsRegister(file);
        if (colony) {
            ShowMainWindow();
        }
        if (!OpenFile(file)) {
            m_exitCode = 1;
            return false;
        }
        if (!colony) {
            ShowMainWindow();
        }
        return true;
    }
    // The first new document: the listing is still empty and the document has no file, so
    // only the dialog remains to run; the window is built once it is confirmed.
    if (NewCalculation(m_model, m_settings, *m_resources, nullptr) == 0) {
        // A dialog left without a result ends the program too, but does not set the exit code to 1
        // as a failed file does.
        return false;
    }
    CreateMainWindow();
    // The dialog ran before there was a document, so the document is told of the cross's chart
    // here, before the window appears.
    m_document->SetCrossChart();
    ShowMainWindow();
    return true;
}

// The order follows the references: the frame takes the lock indicators, the message box takes the
// frame, and the document, view and pane take what was made before them.
void CTamrikApp::CreateMainWindow() {
    m_locks = CLockIndicators::ForThisDisplay();
    // The router is looked up when a command runs, so the frame can be built before any handler is
    // registered.
    m_frame = std::make_unique<CMainFrame>(*m_resources, m_settings, *m_locks,
                                           [this](int command) { m_router.Execute(command); });
    m_windowMessages = std::make_unique<CMessageBox>(m_frame.get());
    m_document = std::make_unique<CTamrikDoc>(m_listing, m_model, m_settings, *m_resources,
                                              *m_windowMessages, m_frame.get());
    // No delete is needed for the view or the pane: Qt parents own them. The pane takes the view
    // into its splitter, and the frame takes the pane as its central widget.
    m_view = new CTamrikView(*m_document, m_listing, m_model, m_settings, *m_resources,
                             *m_windowMessages, m_frame.get());
    m_chartPane = new CChartPane(*m_view, *m_document, m_settings, *m_resources, *m_windowMessages,
                                 m_frame.get());
    m_frame->setCentralWidget(m_chartPane);
    m_chartPane->SetActions(m_frame->GetMenuAction(ID_VIEW_CHART),
                            m_frame->GetMenuAction(ID_FILE_EXPORT_CHART));
    // Asked anew at each call, so a chart hidden or replaced since then is treated as it stands;
    // null means no chart page.
    m_view->GetPrintJobs().SetChartPage([this]() -> const CChartData* {
        return m_chartPane->IsChartShown() ? m_document->GetChart() : nullptr;
    });
    m_recentFiles = std::make_unique<CRecentFiles>(m_settings, *m_windowMessages);
    m_frame->ShowRecentFiles(m_recentFiles->Files());
    m_frame->SetOpenFile([this](const QString& path) { OpenFile(path); });
    QObject::connect(m_document.get(), &CTamrikDoc::TitleChanged, m_frame.get(),
                     &QWidget::setWindowTitle);
    // The signal covers later changes only, so the present title is set by hand.
    m_frame->setWindowTitle(m_document->GetWindowTitle());

    AddApplicationCommands();
    AddDocumentCommands();
    AddViewCommands();
    AddColonyCommands();
    m_frame->AddFrameCommands(m_router);
}

void CTamrikApp::ShowMainWindow() {
    m_frame->show();
    m_view->OnInitialUpdate();
    m_view->setFocus();
}

void CTamrikApp::AddApplicationCommands() {
    m_router.Add(ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_router.Add(ID_FILE_NEW, [this] {
        m_document->OnNewDocument();
        // Its dialog chooses the output language.
        if (m_colonies) {
            // Reached only if colony windows were already made; going through Colonies() would
            // create them just for this.
            m_colonies->ShowOutputLanguage();
        }
    });
    // A register chosen here opens in a colony window, as one named or dropped does.
    m_router.Add(ID_FILE_OPEN, [this] {
        if (const QString path = m_document->AskOpenName(); !path.isEmpty()) {
            OpenFile(path);
        }
    });
    // The four entries take the numbers 57616 to 57619, and each handler keeps its own copy of the
    // index.
    for (int entry = 0; entry < kRecentFileCount; ++entry) {
        m_router.Add(ID_FILE_MRU_FILE1 + entry, [this, entry] { OnRecentFile(entry); });
    }
    m_router.Add(ID_FILE_PRINT_SETUP, [this] { m_view->OnFilePrintSetup(); });
}

void CTamrikApp::AddDocumentCommands() {
    m_router.Add(ID_FILE_SAVE, [this] { Remember(m_document->OnFileSave()); });
    m_router.Add(ID_FILE_SAVE_AS, [this] { Remember(m_document->OnFileSaveAs()); });
    m_router.Add(ID_WHAT_THE_PARENTS_CARRY, [this] { m_document->OnParentsCarry(); });
    m_router.Add(ID_FILE_EXPORT_CHART, [this] { m_chartPane->OnExportChart(); });
}

void CTamrikApp::AddViewCommands() {
    m_router.Add(ID_LIST_COLOURS, [this] { m_view->OnListColours(); });
    m_router.Add(ID_READ_HELP_TEXT, [this] { m_view->OnReadHelpText(); });
    m_router.Add(ID_FILE_PRINT, [this] { m_view->OnFilePrint(); });
    m_router.Add(ID_FILE_PRINT_DIRECT, [this] { m_view->OnFilePrintDirect(); });
    m_router.Add(ID_FILE_PRINT_PREVIEW, [this] { m_view->OnFilePrintPreview(); });
    m_router.Add(ID_VIEW_CHART, [this] { m_chartPane->OnViewChart(); });
}

bool CTamrikApp::OpenFile(const QString& path) {
    if (CColonyWindows::IsRegister(path)) {
        // A register does not enter the listing's recent files; colonies have a list of their own.
        return Colonies().OpenColony(path) != nullptr;
    }
    const bool opened = m_document->OpenDocument(path);
    if (opened) {
        m_recentFiles->Add(path);
    } else {
        // A file that cannot be opened leaves the menu, so it is not offered again.
        m_recentFiles->Remove(path);
    }
    m_frame->ShowRecentFiles(m_recentFiles->Files());
    return opened;
}

void CTamrikApp::OnRecentFile(int entry) {
    // All four numbers have handlers however short the list is, so an entry past its end does
    // nothing.
    if (entry < m_recentFiles->Files().size()) {
        OpenFile(m_recentFiles->Files()[entry]);
    }
}

void CTamrikApp::Remember(bool done) {
    if (done) {
        // The path is read after the save, so Save As puts the new name in the list.
        m_recentFiles->Add(m_document->GetPathName());
        m_frame->ShowRecentFiles(m_recentFiles->Files());
    }
}

CColonyWindows& CTamrikApp::Colonies() {
    if (!m_colonies) {
        m_colonies = std::make_unique<CColonyWindows>(*m_resources, m_settings,
                                                      m_model.theLocusTable, m_model.theColourTable,
                                                      *m_recentColonies, m_frame.get());
        // The frame is the context object of these connections, so they end with it and the
        // lambdas are not called afterwards.
        QObject::connect(m_colonies.get(), &CColonyWindows::RecentChanged, m_frame.get(),
                         [this] { ShowRecentColonies(); });
        QObject::connect(m_colonies.get(), &CColonyWindows::OpenListing, m_frame.get(),
                         [this](const QString& path) { OpenFile(path); });
        QObject::connect(m_colonies.get(), &CColonyWindows::CrossRequested, m_frame.get(),
                         [this](const Genotype& sire, const Genotype& dam) {
                             // The cross is shown in the main window, which may lie behind the
                             // colony's, hence the raise and activation.
                             m_document->ShowCross(sire, dam);
                             m_frame->raise();
                             m_frame->activateWindow();
                         });
        QObject::connect(m_colonies.get(), &CColonyWindows::QuitRequested, m_frame.get(),
                         [this] { Quit(); });
    }
    return *m_colonies;
}

void CTamrikApp::AddColonyCommands() {
    // Must exist before the first call of Colonies(), which dereferences it.
    m_recentColonies =
        std::make_unique<CRecentFiles>(m_settings, *m_windowMessages, CRecentFiles::kColonies);
    ShowRecentColonies();
    // Registered before the frame's own Exit, so this handler is kept and colony windows are
    // closed first.
    m_router.Add(ID_APP_EXIT, [this] { Quit(); });
    m_router.Add(ID_NEW_COLONY, [this] { Colonies().NewColony(); });
    m_router.Add(ID_OPEN_COLONY, [this] { Colonies().OpenColonyDialog(); });
    for (int entry = 0; entry < kRecentColonyCount; ++entry) {
        m_router.Add(ID_RECENT_COLONY1 + entry, [this, entry] {
            if (entry < m_recentColonies->Files().size()) {
                Colonies().OpenColony(m_recentColonies->Files()[entry]);
            }
        });
    }
}

void CTamrikApp::Quit() {
    // One colony window that refuses to close cancels the whole exit, and the main window stays
    // open.
    if (m_colonies && !m_colonies->CloseAll()) {
        return;
    }
    m_frame->OnAppExit();
}

void CTamrikApp::ShowRecentColonies() {
    const QStringList& files = m_recentColonies->Files();
    // Goes through every slot, not just the files, so that entries left over from a longer list
    // are hidden.
    for (int entry = 0; entry < kRecentColonyCount; ++entry) {
        QAction* action = m_frame->GetMenuAction(ID_RECENT_COLONY1 + entry);
        if (action == nullptr) {
            continue;
        }
        action->setVisible(entry < files.size());
        if (entry < files.size()) {
            // The first file "/home/cats.csv" reads "&1 /home/cats.csv"; the ampersand makes the
            // digit the item's access key.
            action->setText(
                QString("&%1 %2").arg(entry + 1).arg(QDir::toNativeSeparators(files[entry])));
        }
    }
}

void CTamrikApp::OnAppAbout() {
    CAboutDlg about(*m_resources, m_frame.get());
    about.exec();
}
