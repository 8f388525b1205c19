/*
 * Runs the colony windows against real files in a temporary folder, checking which window a path
 * opens and what a save does when its file has changed underneath it. The tests write registers
 * with Write, open them through OpenColony and compare the window's path and register, or the
 * bytes on disk, with what they expect. The first tests cover the list of recent files and the
 * different names one file can have. The later ones edit an open register, change its file from
 * outside and answer the dialogs of Save through a CModalDriver, which has to be in place before
 * Save is called.
 */
#include "colonyview/colonywindows.h"

#include "../app/modaldriver.h"
#include "colonyview/colonydocument.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyviewfixture.h"
#include "settings/messagesink.h"
#include "settings/recentfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>

#include <map>
#include <string>

#include <unistd.h>

namespace {
class QuietSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

// The program's colony windows over registers in a folder of their own.
class ColonyWindowsTest : public ColonyViewFixture {
protected:
    // Writing a name again replaces the whole file, which a later test uses to change a register
    // behind its window. The text is on disk once the file object closes on return.
    QString Write(const QString& name, const QByteArray& text) const {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // As the window's Close does: deleted once the events are handled.
    static void Close(CColonyWindow* window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->close());
        // The test body runs no event loop that would carry out the deferred delete, so it is sent
        // by hand. The caller's pointer must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A null window gives an empty path, so a failed open shows as a mismatch and not as a crash.
    static QString PathOf(const CColonyWindow* window) {
        return window == nullptr ? QString() : window->Document().GetPath();
    }

    // The order matters: the windows use the recent list and the list uses the sink, so each is
    // built after what it needs. Destruction runs in reverse and removes the folder last.
    QTemporaryDir m_folder;
    QuietSink m_sink;
    CRecentFiles m_recent{settings, m_sink, CRecentFiles::kColonies};
    CColonyWindows m_windows{resources, settings, loci, colours, m_recent, nullptr};
};

TEST_F(ColonyWindowsTest, ARecentColonyOpensTheRegisterItsEntryNames) {
    // Maps each path to the single id in its file, B.csv to B for instance, so the register that
    // was read can be checked against the path asked for.
    std::map<QString, std::string> ids;
    for (const char* id : {"A", "B", "C"}) {
        ids[Write(QString(id) + ".csv", QByteArray("id\n") + id + "\n")] = id;
    }
    const auto open = [&](const QString& path) {
        // The path may refer to an entry inside the recent list. The copy keeps the name that was
        // asked for, since another name may stand in that place once OpenColony returns.
        const QString named = path;
        CColonyWindow* window = m_windows.OpenColony(path);
        EXPECT_EQ(PathOf(window).toStdString(), named.toStdString());
        if (window != nullptr) {
            EXPECT_EQ(window->Model().GetRegister().GetId(0), ids[named]);
        }
        Close(window);
    };
    open(m_folder.filePath("B.csv"));
    open(m_folder.filePath("A.csv"));
    // The entries given are the list's own, which opening a colony rearranges.
    open(m_recent.Files()[0]);
    open(m_folder.filePath("C.csv"));
    ASSERT_EQ(m_recent.Files().size(), 3);
    // Each round takes whatever entry stands at that position after the previous open has
    // rearranged the list. The expected id is looked up by name, so no particular order is
    // assumed.
    for (const int entry : {2, 1, 2, 0}) {
        open(m_recent.Files()[entry]);
    }
}
} // namespace

namespace {
TEST_F(ColonyWindowsTest, ARegisterOpenAlreadyIsShownInItsWindowByAnyOfItsNames) {
    const QString path = Write("colony.csv", "id\nA\n");
    // The folder has to exist for sub/../colony.csv to resolve on disk.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(path, m_folder.filePath("symlink.csv")));
    // A hard link has a canonical path of its own, so resolving dots and symbolic links does not
    // show that it is the same file. The window can be found only by comparing the files
    // themselves.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(m_folder.filePath("hardlink.csv")).constData()),
              0);
    CColonyWindow* window = m_windows.OpenColony(path);
    ASSERT_NE(window, nullptr);
    for (const char* name :
         {"colony.csv", "./colony.csv", "sub/../colony.csv", "symlink.csv", "hardlink.csv"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_windows.OpenColony(m_folder.filePath(name)), window);
    }
    EXPECT_EQ(m_windows.Windows().size(), 1);
    CColonyWindow* other = m_windows.OpenColony(Write("other.csv", "id\nB\n"));
    EXPECT_NE(other, window);
    EXPECT_EQ(m_windows.Windows().size(), 2);
    Close(window);
    // Closed, it opens anew.
    CColonyWindow* again = m_windows.OpenColony(path);
    EXPECT_EQ(PathOf(again), path);
    // These are the window of other.csv and the new one. Had the closed window stayed in the list,
    // the count would be three.
    EXPECT_EQ(m_windows.Windows().size(), 2);
}

// The file of an open register changed by something else before the window saves it.
class ChangedOnDiskTest : public ColonyWindowsTest {
protected:
    static QByteArray Bytes(const QString& path) {
        // A file that is gone reads as (none), so the test can tell that a cancelled save has not
        // created it again.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // An open register with an edit not yet saved.
    CColonyWindow* Edited(const QString& path, const char* sex = "f") {
        // The default sex differs from the m that the tests give the first animal, so the edit
        // really modifies the document. The checks are EXPECTs because ASSERT cannot be used in a
        // function that returns a value.
        CColonyWindow* window = m_windows.OpenColony(path);
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            EXPECT_TRUE(window->Model().setData(Cell(window->Model(), 0, CRegister::ColumnSex), sex,
                                                Qt::EditRole));
        }
        return window;
    }
    // Answers the question with the button of the set's text, or Cancel.
    CModalDriver::Answer Click(int text) const {
        // The text is captured by value because the answer runs after this function has returned.
        // The dialog it is given must be a QMessageBox.
        const QString wanted = QString::fromStdString(resources.String(text));
        return [wanted](QDialog& modal, const CModalDriver::Seen&) {
            QMessageBox& box = *qobject_cast<QMessageBox*>(&modal);
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == wanted ||
                    (wanted.isEmpty() && box.standardButton(button) == QMessageBox::Cancel)) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << wanted.toStdString();
        };
    }
    std::string Question(const QString& path) const {
        return QString::fromStdString(resources.String(IDS_COLONY_CHANGED_ON_DISK))
            .arg(QFileInfo(path).fileName())
            .toStdString();
    }
    static constexpr int kCancel = 0; // no text: the standard Cancel
};

TEST_F(ChangedOnDiskTest, ASaveOverAChangedFileAsksAndCancelLeavesTheirBytes) {
    const QByteArray original = "id,sex\nA,m\nB,f\n";
    // The file ends up longer, equal in size but different, changed in time alone, or gone. Every
    // one of these must lead to the question.
    const std::function<void(const QString&)> changes[] = {
        [](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("C,m\n");
        },
        // The same size and time, other bytes.
        [&original](const QString& path) {
            const QDateTime time = QFileInfo(path).lastModified();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            file.write(QByteArray(original).replace("A,m", "X,m"));
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        },
        // The same bytes, touched.
        [](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-60),
                                         QFileDevice::FileModificationTime));
        },
        [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); },
    };
    for (std::size_t change = 0; change < std::size(changes); ++change) {
        SCOPED_TRACE(change);
        const QString path = Write("colony.csv", original);
        CColonyWindow* window = Edited(path);
        ASSERT_NE(window, nullptr);
        changes[change](path);
        const QByteArray theirs = Bytes(path);
        {
            // Each driver lives for one save, so its m_seen counts the dialogs of that save alone.
            CModalDriver cancel(Click(kCancel));
            EXPECT_FALSE(window->Save());
            ASSERT_EQ(cancel.m_seen.size(), 1U);
            EXPECT_EQ(cancel.m_seen[0].text.toStdString(), Question(path));
        }
        EXPECT_EQ(Bytes(path), theirs);
        // Cancelling keeps the edit unsaved and does not accept the file's new state, so the next
        // save has to ask again.
        EXPECT_TRUE(window->Document().IsModified());
        {
            CModalDriver overwrite(Click(IDS_COLONY_OVERWRITE));
            EXPECT_TRUE(window->Save());
            EXPECT_EQ(overwrite.m_seen.size(), 1U);
        }
        EXPECT_EQ(Bytes(path).toStdString(), window->Model().GetRegister().Write());
        // The next round writes and opens the same path. A window still open on it would be shown
        // again instead of the new file being read.
        delete window;
    }
}

TEST_F(ChangedOnDiskTest, OnlyAChangeSinceTheLastSaveAsksAndSaveElsewhereKeepsTheirFile) {
    const QString path = Write("colony.csv", "id,sex\nA,m\nB,f\n");
    CColonyWindow* window = Edited(path);
    ASSERT_NE(window, nullptr);
    {
        // The window's own save becomes the state the next one is compared with, so two saves in a
        // row, each with an edit to write, must open no dialog.
        CModalDriver none(CModalDriver::Reject);
        EXPECT_TRUE(window->Save());
        ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 0, CRegister::ColumnSex), "m",
                                            Qt::EditRole));
        EXPECT_TRUE(window->Save());
        EXPECT_TRUE(none.m_seen.empty());
    }

    // Changed after the window's own save.
    ASSERT_TRUE(
        window->Model().setData(Cell(window->Model(), 0, CRegister::ColumnSex), "f", Qt::EditRole));
    Write("colony.csv", "id,sex\nA,m\nB,f\nC,m\n");
    const QString elsewhere = m_folder.filePath("mine.csv");
    // One driver answers two dialogs in turn: the question, where it chooses to save elsewhere,
    // and then the file dialog, where it picks the new path. The cast tells them apart.
    CModalDriver answer([&](QDialog& modal, const CModalDriver::Seen& seen) {
        if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            files->selectFile(elsewhere);
            modal.accept();
            return;
        }
        EXPECT_EQ(seen.text.toStdString(), Question(path));
        Click(IDS_COLONY_SAVE_ELSEWHERE)(modal, seen);
    });
    EXPECT_TRUE(window->Save());
    EXPECT_EQ(answer.Classes(), (std::vector<std::string>{"QMessageBox", "QFileDialog"}));
    EXPECT_EQ(Bytes(path), "id,sex\nA,m\nB,f\nC,m\n");
    EXPECT_EQ(Bytes(elsewhere).toStdString(), window->Model().GetRegister().Write());
    // After saving elsewhere the window belongs to the new file, and the changed one keeps its
    // third animal.
    EXPECT_EQ(PathOf(window), elsewhere);
    delete window;
}
} // namespace
