/*
 * Makes writing fail on purpose while a listing is saved, then checks that the earlier file is
 * intact, that nothing else is left in the folder and that the message carries the system's error
 * text. A CWriteFault takes an error number and a count of bytes to let through, and acts until it
 * goes out of scope. The first test saves through the listing, the others through the document,
 * which shows the message and must keep its path and lines.
 */
#include "../docview/docviewfixture.h"

#include "report/writefault.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {
class SaveFault : public DocViewFixture {
protected:
    QString Target() const { return folder.filePath("report.txt"); }

    void WriteOldFile() {
        QFile file(Target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
    }

    QByteArray Content() const {
        QFile file(Target());
        // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Includes hidden entries and folders, so that a temporary file left by a failed save is
    // noticed.
    QStringList Entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static constexpr const char* kOld = "the old listing\r\n";
};

// A full disk or a failing device, at the first byte or part way through.
struct Fault {
    int errorNumber;
    std::size_t bytesBefore;
};
// The listing has to be longer than 4000 bytes when saved, or the last fault would never be
// reached.
constexpr Fault kFaults[] = {{ENOSPC, 0}, {ENOSPC, 100}, {EIO, 4000}};

TEST_F(SaveFault, AFailedWriteLeavesTheOldFileAndNothingElse) {
    FillListing(300, 60);
    for (const Fault& fault : kFaults) {
        // Written afresh each round, so damage done by one fault cannot show up under the next.
        WriteOldFile();
        std::string message;
        {
            // Lives only inside these braces, because the next round's WriteOldFile must be able
            // to write again.
            const CWriteFault failing(fault.errorNumber, fault.bytesBefore);
            EXPECT_FALSE(listing.Save(Target().toStdString(), message));
        }
        EXPECT_NE(message.find(std::strerror(fault.errorNumber)), std::string::npos) << message;
        EXPECT_EQ(Content(), kOld) << fault.bytesBefore;
        EXPECT_EQ(Entries(), QStringList{"report.txt"}) << fault.bytesBefore;
    }
}

TEST_F(SaveFault, TheDocumentReportsAFullDiskAndKeepsItsFile) {
    FillListing(300, 60);
    WriteOldFile();
    ASSERT_TRUE(document.OpenDocument(Target()));
    // Opening has set the path but also loaded the old file's text; this puts 300 lines in its
    // place to be saved.
    FillListing(300, 60);
    {
        const CWriteFault full(ENOSPC, 100);
        EXPECT_FALSE(document.OnSaveDocument(Target()));
    }
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].style, kStyleError);
    EXPECT_NE(messages.shown[0].text.find("No space left on device"), std::string::npos);
    EXPECT_EQ(Content(), kOld);
    EXPECT_EQ(Entries(), QStringList{"report.txt"});
    EXPECT_EQ(document.GetPathName(), Target());
    EXPECT_EQ(listing.GetLineCount(), 300);
    // Once there is room again the same save goes through.
    EXPECT_TRUE(document.OnSaveDocument(Target()));
    // Every line is saved with a CR LF ending, so the count of endings is the count of lines.
    EXPECT_EQ(Content().count("\r\n"), 300);
}

TEST_F(SaveFault, AVanishedFolderIsReportedAndNothingIsCreated) {
    FillListing(20);
    const QString gone = folder.filePath("gone");
    ASSERT_TRUE(QDir().mkpath(gone));
    const QString path = gone + "/report.txt";
    // Saves once while the folder exists, so the later failure comes only from its removal.
    ASSERT_TRUE(document.OnSaveDocument(path));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    EXPECT_FALSE(document.OnSaveDocument(path));
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].style, kStyleError);
    EXPECT_NE(messages.shown[0].text.find("No such file or directory"), std::string::npos)
        << messages.shown[0].text;
    // The save must not create the folder again.
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(listing.GetLineCount(), 20);
}
} // namespace
