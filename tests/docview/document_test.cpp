/*
 * Tests saving, opening and starting a document through its commands, comparing the bytes on disk,
 * the listing, path, window title and reported messages. File dialogs run their own event loop
 * inside the command, so a CModalDriver has to exist before the call and answers them from a
 * timer. Drivers are kept in small blocks where another dialog follows, since two alive at once
 * would both act on it. Messages are captured by the fixture and not shown.
 */
#include "docviewfixture.h"

#include "report/writeaccess.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string.
std::string Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Saved(const CListing& listing) {
    std::ostringstream out;
    listing.WriteTo(out);
    return out.str();
}

class Document : public DocViewFixture {
protected:
    // One line with an umlaut, one empty and one plain, to cover the encoding and the empty line
    // in the saved bytes.
    Document() {
        listing.AddLine("Wüstenrennmaus");
        listing.AddLine("");
        listing.AddLine("B");
    }
    // Answers a file dialog with name typed into its name field, after looking at it.
    CModalDriver AnswerFileDialog(const QString& name) {
        // The name is captured by value because the action runs after this function has returned.
        // The driver itself is built directly in the caller's variable: its timer callback holds
        // its address, so it must not be moved.
        return CModalDriver([this, name](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // Noted while the dialog is open, for the test to check afterwards.
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            acceptMode = dialog->acceptMode();
            auto* field = qobject_cast<QLineEdit*>(dialog->focusWidget());
            ASSERT_NE(field, nullptr) << "the focus is not in the name field";
            field->setText(name);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    QStringList filters;
    QString suffix;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
};

TEST_F(Document, FirstSaveAsksForANameTheNextWritesWithoutAsking) {
    QSignalSpy titles(&document, &CTamrikDoc::TitleChanged);
    EXPECT_EQ(document.GetWindowTitle(), "Unbenannt - Velmora");
    {
        const CModalDriver dialog = AnswerFileDialog(folder.filePath("result"));
        ASSERT_TRUE(document.OnFileSave());
        EXPECT_EQ(dialog.seen, 1);
    }
    EXPECT_EQ(filters, QStringList{"VLM Ergebnis-Listing (*.txt)"});
    EXPECT_EQ(suffix, "txt");
    EXPECT_EQ(acceptMode, QFileDialog::AcceptSave);
    const QString path = folder.filePath("result.txt");
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(Bytes(path), Saved(listing));
    // The umlaut is the single byte FC, each line ends in CR LF, and the empty line is written as
    // one space.
    EXPECT_EQ(Bytes(path), "W\xFCstenrennmaus\r\n \r\nB\r\n");
    EXPECT_EQ(document.GetWindowTitle(), "result.txt - Velmora");
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0][0].toString(), "result.txt - Velmora");

    listing.AddLine("C");
    // Does nothing but count: a dialog opened by the second save would raise seen, and the driver
    // would close it.
    const CModalDriver none([](QWidget&) {});
    ASSERT_TRUE(document.OnFileSave());
    QApplication::processEvents();
    EXPECT_EQ(none.seen, 0);
    EXPECT_EQ(Bytes(path), Saved(listing));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Document, SaveAsAlwaysAsksAndCancelChangesNothing) {
    const QString first = folder.filePath("first.txt");
    ASSERT_TRUE(document.OnSaveDocument(first));
    const CModalDriver cancel([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(document.OnFileSaveAs());
    EXPECT_EQ(cancel.seen, 1);
    EXPECT_EQ(document.GetPathName(), first);
}

TEST_F(Document, FailedSaveIsReportedAndLeavesEverythingAsItWas) {
    const QString good = folder.filePath("good.txt");
    ASSERT_TRUE(document.OnSaveDocument(good));
    const std::string before = Bytes(good);
    const struct {
        QString path;
        int errorNumber;
    } cases[] = {
        {folder.filePath("good.txt/below.txt"), ENOTDIR},
        // A folder that is not empty cannot be replaced by the file.
        {folder.filePath("full"), EISDIR},
    };
    // The folder is there before the loop, and good.txt from the first save serves as the parent
    // in the other path, which is what makes that one fail with ENOTDIR.
    ASSERT_TRUE(QDir(folder.path()).mkpath("full/inside"));
    listing.AddLine("not saved");
    for (const auto& c : cases) {
        messages.shown.clear();
        EXPECT_FALSE(document.OnSaveDocument(c.path));
        ASSERT_EQ(messages.shown.size(), 1U);
        const std::string& text = messages.shown[0].text;
        // rfind with start 0 can only match at the beginning, so 0 means that the text starts with
        // the error number.
        EXPECT_EQ(text.rfind("Error number " + std::to_string(c.errorNumber) + "\n", 0), 0U)
            << text;
        EXPECT_NE(text.find(c.path.toStdString()), std::string::npos) << text;
        EXPECT_EQ(messages.shown[0].style, kStyleError);
        EXPECT_EQ(document.GetPathName(), good);
        EXPECT_EQ(Bytes(good), before);
        // Three lines from the constructor plus the one added here.
        EXPECT_EQ(listing.GetLineCount(), 4);
    }
    EXPECT_TRUE(QDir(folder.filePath("full/inside")).exists());
}

TEST_F(Document, SavingOverAFileItsUserMayNotWriteIsRefusedAndKeepsIt) {
    const QString kept = folder.filePath("kept.txt");
    ASSERT_TRUE(document.OnSaveDocument(kept));
    const QString readOnly = folder.filePath("read-only.txt");
    // The temporary stream closes at the end of the statement, so its text is on disk before the
    // file is made read-only.
    std::ofstream(readOnly.toStdString()) << "old";
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
    const CWriteAccess ordinaryUser;
    EXPECT_FALSE(document.OnSaveDocument(readOnly));
    ASSERT_EQ(messages.shown.size(), 1U);
    // 13 is EACCES; the message names the file and the reason, and the whole text is compared.
    EXPECT_EQ(messages.shown[0].text, "Error number 13\ncannot save \"" + readOnly.toStdString() +
                                          "\": the file is read-only");
    EXPECT_EQ(messages.shown[0].style, kStyleError);
    EXPECT_EQ(Bytes(readOnly), "old");
    EXPECT_EQ(document.GetPathName(), kept);
}

TEST_F(Document, SaveAfterTheColourListAsksForANameAndKeepsTheReport) {
    const QString report = folder.filePath("report.txt");
    ASSERT_TRUE(document.OnSaveDocument(report));
    const std::string saved = Bytes(report);
    view.OnListColours();
    {
        const CModalDriver cancel(
            [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        // The document still has the report's path, but the listing now holds the colour list;
        // saving without asking would write that over the report.
        EXPECT_FALSE(document.OnFileSave());
        EXPECT_EQ(cancel.seen, 1);
    }
    EXPECT_EQ(Bytes(report), saved);
    {
        const CModalDriver dialog = AnswerFileDialog(folder.filePath("colours.txt"));
        ASSERT_TRUE(document.OnFileSave());
    }
    EXPECT_EQ(Bytes(folder.filePath("colours.txt")), Saved(listing));
    EXPECT_EQ(Bytes(report), saved);
}

TEST_F(Document, OpenShowsTheFilesLinesFromTheTopUnderItsName) {
    const QString path = folder.filePath("opened.txt");
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        for (int i = 0; i < 500; ++i) {
            out << "opened line " << i << "\tx\r\n";
        }
        out << "\r\nlast";
    }
    QTest::keyClick(&view, Qt::Key_End);
    {
        const CModalDriver dialog = AnswerFileDialog(path);
        ASSERT_TRUE(document.OnFileOpen());
    }
    EXPECT_EQ(acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(filters, QStringList{"VLM Ergebnis-Listing (*.txt)"});
    // 500 numbered lines, the empty one and the final one, which counts although no line end
    // follows it.
    ASSERT_EQ(listing.GetLineCount(), 502);
    // A tab becomes four spaces and not a jump to the next column stop: the 13 characters before
    // it would need only three to reach 16.
    EXPECT_EQ(listing.GetLine(0), "opened line 0    x");
    EXPECT_EQ(listing.GetLine(500), " ");
    EXPECT_EQ(listing.GetLine(501), "last");
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.GetWindowTitle(), "opened.txt - Velmora");
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.GetScrollSizes().total.height(),
              502 * view.GetDrawing().LineHeight(view.viewport()));
}

TEST_F(Document, OpenTakesTheNameAsTypedAndAddsTheExtensionOnlyWhenNoSuchFileExists) {
    const struct {
        const char* typed;
        std::vector<const char*> files; // each holds its own name as its one line
        const char* opened;
    } cases[] = {
        {"notes", {"notes"}, "notes"},
        {"notes", {"notes.txt"}, "notes.txt"},
        {"notes", {"notes", "notes.txt"}, "notes"},
        {"notes.txt", {"notes", "notes.txt"}, "notes.txt"},
        {"notes.old", {"notes.old", "notes.old.txt"}, "notes.old"},
    };
    for (const auto& c : cases) {
        // Files from the case before must go: a leftover notes would be opened in the second case,
        // which expects notes.txt.
        QDir(folder.filePath("open")).removeRecursively();
        ASSERT_TRUE(QDir(folder.path()).mkpath("open"));
        for (const char* name : c.files) {
            std::ofstream(folder.filePath("open/" + QString(name)).toStdString()) << name << "\n";
        }
        messages.shown.clear();
        {
            const CModalDriver dialog =
                AnswerFileDialog(folder.filePath("open/" + QString(c.typed)));
            EXPECT_TRUE(document.OnFileOpen()) << c.typed;
        }
        EXPECT_TRUE(messages.shown.empty()) << c.typed;
        EXPECT_EQ(document.GetPathName(), folder.filePath("open/" + QString(c.opened))) << c.typed;
        ASSERT_EQ(listing.GetLineCount(), 1) << c.typed;
        EXPECT_EQ(listing.GetLine(0), c.opened) << c.typed;
    }
}

TEST_F(Document, UnreadableFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(document.OnSaveDocument(folder.filePath("kept.txt")));
    const QString missing = folder.filePath("missing.txt");
    EXPECT_FALSE(document.OpenDocument(missing));
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text.rfind("Error number 2\n", 0), 0U) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find(missing.toStdString()), std::string::npos);
    EXPECT_EQ(messages.shown[0].style, kStyleError);
    EXPECT_EQ(listing.GetLineCount(), 3);
    EXPECT_EQ(document.GetWindowTitle(), "kept.txt - Velmora");
}

TEST_F(Document, NewDocumentForgetsThePathAndEmptiesTheListingFirst) {
    ASSERT_TRUE(document.OnSaveDocument(folder.filePath("old.txt")));
    // Stays at -1 if no dialog opens, which tells that apart from an emptied listing.
    int linesWhenTheDialogOpened = -1;
    {
        const CModalDriver cancel([&](QWidget& dialog) {
            linesWhenTheDialogOpened = listing.GetLineCount();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // Cancelling returns false, but the old lines and path are gone by then and do not come
        // back.
        EXPECT_FALSE(document.OnNewDocument());
    }
    EXPECT_EQ(linesWhenTheDialogOpened, 0);
    EXPECT_EQ(listing.GetLineCount(), 0);
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_EQ(document.GetWindowTitle(), "Unbenannt - Velmora");
    // Saving now writes an empty file.
    const CModalDriver dialog = AnswerFileDialog(folder.filePath("empty.txt"));
    // The path was forgotten, so this save asks for a name; a listing without lines gives a file
    // without a single byte.
    ASSERT_TRUE(document.OnFileSave());
    EXPECT_EQ(Bytes(folder.filePath("empty.txt")), "");
}
} // namespace
