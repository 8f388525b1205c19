/*
 * Prints the fixture's listing to a PDF in a temporary folder and compares what the poppler tools
 * read back from that file with the listing itself. All jobs go through the one printer of the
 * view's print jobs, so an output file name or page layout set on it stays in force for later jobs
 * of the same test. Where a dialog opens, a CModalDriver must be alive before the call, because
 * that call returns only once the dialog is closed. After a job, several tests also check that the
 * drawing no longer refers to the printer.
 */
#include "docviewfixture.h"

#include "report/writefault.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

namespace {

// What a poppler tool prints for the file.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that is not installed fails here too, since waitForFinished returns false for a
    // process that could not start.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

using Outcome = CPrintJobs::Outcome;

// Trims the text and turns each run of whitespace into one space. pdftotext fills the gaps between
// columns with its own number of spaces, so only the words and their order can be compared.
QString Simplified(const QString& text) {
    return text.simplified();
}

class Print : public DocViewFixture {
protected:
    Print() {
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(pdf);
        printer().setPageSize(QPageSize(QPageSize::A4));
    }
    QPrinter& printer() { return view.GetPrintJobs().GetPrinter(); }

    // The view's screen drawing of its top-left corner.
    QImage Screen() {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels; without the fill, two drawings of the same state
        // could compare unequal.
        image.fill(Qt::white);
        QPainter painter(&image);
        view.OnDraw(painter, image.rect());
        return image;
    }

    int Pages() {
        const QString info = RunTool("pdfinfo", {pdf});
        const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        // The -1 matches no real page count, so output without a "Pages:" line fails the caller's
        // comparison.
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // The non-blank lines of the printed text, blanks simplified, page after page.
    QStringList PrintedLines() {
        QStringList lines;
        for (const QString& line : RunTool("pdftotext", {"-layout", pdf, "-"}).split('\n')) {
            // pdftotext ends a page with a form feed, which after the split stands in front of the
            // next page's first line.
            const QString text = Simplified(QString(line).remove('\f'));
            if (!text.isEmpty()) {
                lines.append(text);
            }
        }
        return lines;
    }

    // Treated as PrintedLines treats the PDF, so that the two lists can be compared. Blank lines
    // drop out of both, so a blank line lost in printing does not show here.
    QStringList ListingLines() {
        QStringList lines;
        for (int i = 0; i < listing.GetLineCount(); ++i) {
            const QString text = Simplified(QString::fromUtf8(listing.GetLine(i)));
            if (!text.isEmpty()) {
                lines.append(text);
            }
        }
        return lines;
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Initialised after the base class has made the folder and before the constructor body hands
    // the path to the printer.
    QString pdf = folder.filePath("listing.pdf");
};

TEST_F(Print, EveryLineOfALongReportIsPrintedOnceInOrderPageAfterPage) {
    // The largest report: every locus of both parents with two different alleles.
    model.theParentState.SetGenotype(0, {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}});
    model.theParentState.SetGenotype(1, {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}});
    model.theParentState.Calculate();
    view.OnUpdate(false);
    // Makes sure the report is long enough for the page checks below to mean something.
    ASSERT_GE(listing.GetLineCount(), 1100);
    const QImage before = Screen();

    ASSERT_EQ(view.GetPrintJobs().PrintDirect(), Outcome::Printed);
    const int perPage = view.GetPrintJobs().LinesPerPage(printer());
    // Rounds up, so a partly filled last page counts: 1100 lines at 60 a page give 1159 / 60 = 19
    // pages.
    EXPECT_EQ(Pages(), (listing.GetLineCount() + perPage - 1) / perPage);
    EXPECT_GT(Pages(), 10);
    EXPECT_EQ(PrintedLines(), ListingLines());

    // The job is over: the screen is drawn in the screen font with its margin again.
    EXPECT_FALSE(view.GetDrawing().IsPrinter(&printer()));
    EXPECT_EQ(Screen(), before);
}

TEST_F(Print, LinesStartAFifthOfAnInchRightOfThePrintableAreaInTwelvePoints) {
    listing.AddLine("First");
    listing.AddLine("Second");
    ASSERT_EQ(view.GetPrintJobs().PrintDirect(), Outcome::Printed);
    const QString boxes = RunTool("pdftotext", {"-bbox", pdf, "-"});
    // Captures the left edge, top, bottom and text of each word; the right edge is matched but not
    // kept.
    const QRegularExpression word(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">(\\w+)<");
    QRegularExpressionMatchIterator words = word.globalMatch(boxes);
    ASSERT_TRUE(words.hasNext());
    const QRegularExpressionMatch first = words.next();
    ASSERT_TRUE(words.hasNext());
    const QRegularExpressionMatch second = words.next();
    EXPECT_EQ(first.captured(4), "First");
    EXPECT_EQ(second.captured(4), "Second");
    const QRectF area = printer().pageLayout().paintRect(QPageLayout::Point);
    // pdftotext gives its boxes in points, 72 to the inch, so a fifth of an inch is 14.4 points.
    EXPECT_NEAR(first.captured(1).toDouble(), area.left() + 0.2 * 72, 1.0);
    EXPECT_NEAR(first.captured(2).toDouble(), area.top(), 4.0);
    // One line under the other, a 12-point font's line apart.
    const double pitch = second.captured(2).toDouble() - first.captured(2).toDouble();
    EXPECT_GT(pitch, 12.0);
    EXPECT_LT(pitch, 16.0);
}

// Rounding up the line count would give 0 pages here, so the single page is a case of its own.
TEST_F(Print, EmptyListingPrintsOneEmptyPage) {
    ASSERT_EQ(view.GetPrintJobs().PrintDirect(), Outcome::Printed);
    EXPECT_EQ(Pages(), 1);
    EXPECT_TRUE(PrintedLines().isEmpty());
}

TEST_F(Print, PreviewOffersEveryPage) {
    FillListing(500);
    const int perPage = view.GetPrintJobs().LinesPerPage(printer());
    int pages = -1;
    const CModalDriver preview([&](QWidget& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        // A failed ASSERT leaves only this lambda; pages then stays -1 and the checks after the
        // preview fail as well.
        ASSERT_NE(widget, nullptr);
        pages = widget->pageCount();
    });
    // Blocks until the driver has counted the pages and closed the dialog.
    view.OnFilePrintPreview();
    EXPECT_EQ(pages, (500 + perPage - 1) / perPage);
    EXPECT_GT(pages, 1);
    EXPECT_FALSE(view.GetDrawing().IsPrinter(&printer()));
}

TEST_F(Print, PrintDialogPrintsWhenConfirmedAndNothingWhenCancelled) {
    FillListing(20);
    const struct {
        Qt::Key key;
        Outcome outcome;
    } cases[] = {{Qt::Key_Escape, Outcome::Cancelled}, {Qt::Key_Return, Outcome::Printed}};
    // Cancelling has to come first: the check that no PDF exists would fail once the confirmed job
    // had written one.
    for (const auto& c : cases) {
        const CModalDriver dialog([&](QWidget& modal) { QTest::keyClick(&modal, c.key); });
        EXPECT_EQ(view.GetPrintJobs().Print(), c.outcome);
        EXPECT_EQ(dialog.seen, 1);
        EXPECT_EQ(QFile::exists(pdf), c.outcome == Outcome::Printed);
        EXPECT_FALSE(view.GetDrawing().IsPrinter(&printer()));
    }
    EXPECT_EQ(PrintedLines(), ListingLines());
}

TEST_F(Print, AJobThatCannotStartIsReportedWithItsFile) {
    FillListing(20);
    // The print dialog refuses such a file itself; without the dialog only the job finds out.
    const QString lost = folder.filePath("gone/listing.pdf");
    // The folder "gone" is never created, so the file cannot be opened for writing.
    printer().setOutputFileName(lost);
    view.OnFilePrintDirect();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, kStyleError);
    EXPECT_NE(messages.shown[0].text.find(lost.toStdString()), std::string::npos)
        << messages.shown[0].text;
    EXPECT_FALSE(QFile::exists(lost));
    EXPECT_FALSE(view.GetDrawing().IsPrinter(&printer()));

    // The same printer prints again once its file can be written, and says nothing.
    printer().setOutputFileName(pdf);
    view.OnFilePrintDirect();
    // Still the one message of the failed job, as the list is not cleared in between.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(PrintedLines(), ListingLines());
}

TEST_F(Print, AFileThatCannotBeWrittenWholeIsReportedAndNoPartOfItIsLeft) {
    FillListing(300, 20, "Old");
    ASSERT_EQ(view.GetPrintJobs().PrintDirect(), Outcome::Printed);
    const QByteArray old = Bytes(pdf);
    // Bytes returns an empty array on failure, and comparing empty with empty below would prove
    // nothing.
    ASSERT_TRUE(old.startsWith("%PDF-"));
    // Different text and twice the lines, so a job that replaced the old PDF, even in part, would
    // change its bytes.
    FillListing(600, 20, "New");
    const struct {
        const char* what;
        QString file;
        bool fault; // the disk is full after the first kilobyte, else the file is /dev/full
        const char* reason;
    } cases[] = {
        {"the PDF printed before", pdf, true, "No space left on device"},
        {"a new file", folder.filePath("new.pdf"), true, "No space left on device"},
        {"a device, no file to print into", "/dev/full", false, "not a regular file"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        printer().setOutputFileName(c.file);
        {
            // The fault lasts only to the end of this block, so the checks below and the next case
            // run without it.
            const std::optional<CWriteFault> full =
                c.fault ? std::make_optional<CWriteFault>(ENOSPC, 1024) : std::nullopt;
            view.OnFilePrintDirect();
        }
        ASSERT_EQ(messages.shown.size(), 1U) << c.what;
        EXPECT_EQ(messages.shown[0].text,
                  "cannot print to the file \"" + c.file.toStdString() + "\": " + c.reason)
            << c.what;
        EXPECT_EQ(messages.shown[0].style, kStyleError);
        EXPECT_EQ(Bytes(pdf), old) << c.what;
        // Hidden files are listed too, so that a leftover temporary file with a leading dot would
        // be noticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"listing.pdf"})
            << c.what;
        EXPECT_FALSE(view.GetDrawing().IsPrinter(&printer()));
    }
    // With room again the same job prints every page, and says nothing.
    messages.shown.clear();
    // The last case left the printer pointing at /dev/full.
    printer().setOutputFileName(pdf);
    view.OnFilePrintDirect();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(PrintedLines(), ListingLines());
}

TEST_F(Print, PageSetupHoldsForTheNextJob) {
    const CModalDriver setup([](QWidget& modal) {
        auto* landscape = modal.findChild<QRadioButton*>("landscape");
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        ASSERT_NE(qobject_cast<QDialog*>(&modal), nullptr);
        // Accepted here because the driver would otherwise close the dialog, which a QDialog takes
        // as a rejection.
        qobject_cast<QDialog*>(&modal)->accept();
    });
    view.OnFilePrintSetup();
    EXPECT_EQ(setup.seen, 1);
    ASSERT_EQ(view.GetPrintJobs().PrintDirect(), Outcome::Printed);
    // A4 across: 842 x 595 points.
    EXPECT_TRUE(
        RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Page size:\\s+842\\S* x 595")))
        << RunTool("pdfinfo", {pdf}).toStdString();
}

} // namespace
