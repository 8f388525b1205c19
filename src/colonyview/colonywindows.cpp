/*
 * Opens, tracks and closes the colony windows, which all work on one genotype space. New and
 * opened colonies both end in Show, which wires the window's signals to this object and records it
 * as a QPointer, so that a window deleted elsewhere turns null and is skipped. A file opened by
 * name is first sought among the open windows, then stamped, then read; a failed read is told in a
 * message and the path leaves the recent colonies. A file dropped on a window is opened here if it
 * is a register, and passed on by OpenListing if not.
 */
#include "colonyview/colonywindows.h"

#include "colonyview/colonydocument.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyview/filestamp.h"
#include "colonyview/registermessages.h"
#include "dialogs/messagebox.h"
#include "genetics/colourtable.h"
#include "resources/resourceset.h"
#include "settings/recentfiles.h"
#include "settings/settings.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// Enough of the file for its header line.
constexpr qint64 kHeaderBytes = 64 * 1024;
} // namespace

// m_context is built from m_space, so m_space has to stay declared before it in the class: members
// are initialised in the order of their declaration.
CColonyWindows::CColonyWindows(const CResourceSet& resources, const CSettings& settings,
                               const CLocusTable& loci, const CColourTable& colours,
                               CRecentFiles& recent, QWidget* dialogParent)
    : m_space(loci), m_context{resources, colours, m_space, settings}, m_recent(recent),
      m_dialogParent(dialogParent) {
}

CColonyWindows::~CColonyWindows() {
    // The windows' inference works on this object's genotype space: none outlives it.
    qDeleteAll(Windows());
}

bool CColonyWindows::IsRegister(const QString& path) {
    // Opening a FIFO would wait for a writer: only a regular file is looked into.
    const QFileInfo info(path);
    if (!info.isFile()) {
        return false;
    }
    // A CSV file is no listing of the program: one that cannot be read as a register is
    // refused with the reader's reason rather than shown as text.
    if (info.suffix().compare("csv", Qt::CaseInsensitive) == 0) {
        // The suffix alone decides, whatever the file holds: an empty "mice.CSV" counts as a
        // register.
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened counts as no register, so OpenDropped hands it to
        // OpenListing.
        return false;
    }
    // A shorter file gives fewer bytes and an empty one none, hence the length passed with the
    // data.
    const QByteArray head = file.read(kHeaderBytes);
    return CRegister::HasRegisterHeader(std::string_view(head.constData(), head.size()));
}

CColonyWindow* CColonyWindows::Show(CColonyWindow* window) {
    // The path is added before the signal goes out, so whoever rebuilds a menu on RecentChanged
    // finds it there.
    connect(window, &CColonyWindow::Saved, this, [this](const QString& path) {
        m_recent.Add(path);
        emit RecentChanged();
    });
    connect(window, &CColonyWindow::OpenRequested, this, &CColonyWindows::OpenDropped);
    connect(window, &CColonyWindow::CrossRequested, this, &CColonyWindows::CrossRequested);
    connect(window, &CColonyWindow::QuitRequested, this, &CColonyWindows::QuitRequested);
    // Deleted windows leave null entries; they are dropped here so that the list does not grow
    // with each window ever shown.
    m_windows.removeAll(nullptr);
    m_windows.push_back(window);
    window->show();
    window->activateWindow();
    return window;
}

CColonyWindow* CColonyWindows::NewColony() {
    return Show(new CColonyWindow(m_context, CRegister(m_context.colours, m_space), {},
                                  CColonyWindow::ProgressCompute(m_context)));
}

CColonyWindow* CColonyWindows::OpenColony(QString path) {
    // Two windows of one file would each save over the other's work: the open one is shown.
    for (CColonyWindow* window : Windows()) {
        // A colony without a path is passed over: it has no file to compare.
        if (const QString& open = window->Document().GetPath();
            !open.isEmpty() && CFileStamp::SameFile(open, path)) {
            m_recent.Add(path);
            emit RecentChanged();
            // Only the minimised bit is cleared, so a maximised window comes back maximised.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
            return window;
        }
    }
    // Taken before the read: a change while it reads is one the save will ask about.
    const CFileStamp read = QFileInfo(path).size() <= static_cast<qint64>(CRegister::kMaxFileSize)
                                ? CFileStamp::Of(path)
                                : CFileStamp();
    RegisterError error;
    std::optional<CRegister> colony =
        CRegister::ReadFile(QFile::encodeName(path).toStdString(), m_context.colours, m_space,
                            error, FieldProblems::Keep);
    if (!colony) {
        const std::string message = m_context.resources.String(IDS_COLONY_CANT_OPEN) + "\n" +
                                    CRegisterMessages(m_context.resources)
                                        .FileError(QFileInfo(path).fileName(), error)
                                        .toStdString();
        CMessageBox(m_dialogParent).Show(message, kStyleError);
        m_recent.Remove(path);
        emit RecentChanged();
        return nullptr;
    }
    m_recent.Add(path);
    emit RecentChanged();
    // The absolute path keeps the document on the same file should the working directory change
    // later.
    CColonyWindow* window =
        Show(new CColonyWindow(m_context, std::move(*colony), QFileInfo(path).absoluteFilePath(),
                               CColonyWindow::ProgressCompute(m_context)));
    // The stamp from before the read can be set only now, as the document comes with its window.
    window->Document().SetStamp(read);
    return window;
}

CColonyWindow* CColonyWindows::OpenColonyDialog() {
    QFileDialog dialog(m_dialogParent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(
        QString::fromStdString(m_context.resources.String(IDS_COLONY_FILTER_NAME)));
    // A cancelled dialog gives null, as a failed open does; callers cannot tell the two apart.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return nullptr;
    }
    return OpenColony(dialog.selectedFiles().constFirst());
}

// Stops at the first refusal: if the second of three windows stays, the first is already closed
// and the third is not asked. Hidden windows are passed over.
bool CColonyWindows::CloseAll() {
    for (CColonyWindow* window : Windows()) {
        if (window->isVisible() && !window->close()) {
            window->raise();
            window->activateWindow();
            return false;
        }
    }
    return true;
}

// The language is read from the settings at each window, so the setting has to be changed before
// this call.
void CColonyWindows::ShowOutputLanguage() {
    for (CColonyWindow* window : Windows()) {
        window->SetOutputLanguage(m_context.settings.GetOutputLanguage());
    }
}

// The list is a copy, so a caller may close or delete the window at hand while walking it without
// disturbing the loop.
QList<CColonyWindow*> CColonyWindows::Windows() const {
    QList<CColonyWindow*> windows;
    for (const QPointer<CColonyWindow>& window : m_windows) {
        if (window != nullptr) {
            windows.push_back(window);
        }
    }
    return windows;
}

void CColonyWindows::OpenDropped(const QString& path) {
    if (IsRegister(path)) {
        OpenColony(path);
    } else {
        emit OpenListing(path);
    }
}
