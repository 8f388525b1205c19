/*
 * Prints the listing, plus an optional chart page, through one paging routine, PrintOn, which
 * serves paper, PDF files and the preview. Print and PrintDirect go through Run, which asks for
 * settings if wanted and then chooses between the printer itself and a PDF written through
 * CAtomicFile. All jobs and dialogs share m_printer, so what one dialog sets holds for the next
 * job, except the page range, which Print resets. FailureText reads that same printer and the
 * reason kept by the last file job, so it belongs right after a failed run.
 */
#include "docview/printjobs.h"

#include "chart/chartexport.h"
#include "chart/chartlayout.h"
#include "chart/chartpainter.h"
#include "docview/piecedevice.h"
#include "report/atomicfile.h"
#include "report/messagetext.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include <algorithm>
#include <functional>
#include <string_view>

CPrintJobs::CPrintJobs(CListingDrawing& drawing, QWidget* dialogParent)
    : m_drawing(drawing), m_dialogParent(dialogParent), m_printer(QPrinter::HighResolution) {
    m_printer.setResolution(kPaperResolution);
}

CPrintJobs::Outcome CPrintJobs::Print() {
    const Outcome outcome = Run(true);
    // A page range belongs to the one job it was chosen for.
    m_printer.setPrintRange(QPrinter::AllPages);
    return outcome;
}

CPrintJobs::Outcome CPrintJobs::PrintDirect() {
    return Run(false);
}

CPrintJobs::Outcome CPrintJobs::Run(bool withDialog) {
    if (!OnPreparePrinting(withDialog)) {
        return Outcome::Cancelled;
    }
    // Cleared for each job that goes ahead, so that FailureText cannot repeat the reason of an
    // earlier one.
    m_fileFailure.clear();
    const QString file = m_printer.outputFileName();
    const bool toFile = m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty();
    return (toFile ? PrintToFile(file) : PrintOn(m_printer)) ? Outcome::Printed : Outcome::Failed;
}

bool CPrintJobs::PrintToFile(const QString& file) {
    bool drawn = false;
    CAtomicFile::Failure failure;
    // The same engine as the printer's own PDF output, with the printer's page and
    // resolution, writing to the saver instead of a file of its own.
    const bool saved = CAtomicFile::Write(
        QFile::encodeName(file).toStdString(),
        [&](const std::function<void(std::string_view)>& write) {
            // Declared before the writer, so it is destroyed after it and outlives any output the
            // writer still makes.
            CPieceDevice device(write);
            QPdfWriter pdf(&device);
            pdf.setPdfVersion(m_printer.pdfVersion());
            pdf.setTitle(m_printer.docName());
            pdf.setCreator(m_printer.creator());
            pdf.setResolution(m_printer.resolution());
            pdf.setPageLayout(m_printer.pageLayout());
            drawn = PrintOn(pdf);
        },
        failure);
    m_fileFailure = failure.reason;
    // Both are needed: the device reports every write as complete, so drawn cannot show a failed
    // save, and saved does not show whether the painter began and ended properly.
    return saved && drawn;
}

std::string CPrintJobs::FailureText() const {
    const QString file = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        const std::string text =
            "cannot print to the file " + CMessageText::Quote(file.toStdString());
        return m_fileFailure.empty() ? text : text + ": " + m_fileFailure;
    }
    const QString name = m_printer.printerName();
    if (m_printer.outputFormat() == QPrinter::NativeFormat && !name.isEmpty()) {
        return "cannot print on " + CMessageText::Quote(name.toStdString());
    }
    return "cannot print: no printer is installed";
}

void CPrintJobs::Preview() {
    QPrintPreviewDialog dialog(&m_printer, m_dialogParent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* printer) { PrintOn(*printer); });
    dialog.exec();
}

void CPrintJobs::Setup() {
    QPageSetupDialog dialog(&m_printer, m_dialogParent);
    dialog.exec();
}

bool CPrintJobs::PrintOn(QPagedPaintDevice& printer) {
    QPainter painter;
    // Failing here comes before OnBeginPrinting, so there is nothing for OnEndPrinting to undo.
    if (!painter.begin(&printer)) {
        return false;
    }
    OnBeginPrinting(&printer);
    const int h = std::max(m_drawing.LineHeight(&printer), 1);
    const int perPage = LinesPerPage(printer);
    // Rounds up: 95 lines at 40 a page give (95 + 39) / 40 = 3 pages. An empty listing still gets
    // one page.
    const int listingPages =
        std::max((m_drawing.GetListing().GetLineCount() + perPage - 1) / perPage, 1);
    const CChartData* const chart = m_chartPage ? m_chartPage() : nullptr;
    const int pages = listingPages + (chart != nullptr ? 1 : 0);
    // The page range of the print dialog, when one was chosen (the preview's printer is this
    // one too).
    const bool range = m_printer.printRange() == QPrinter::PageRange;
    const int first = range ? std::max(m_printer.fromPage(), 1) : 1;
    // An end page of 0 means no limit, and a range of 2 to 9 in a job of 4 pages prints 2 to 4.
    const int last = range && m_printer.toPage() > 0 ? std::min(m_printer.toPage(), pages) : pages;
    for (int page = first; page <= last; ++page) {
        // Beginning the painter has already opened the first sheet.
        if (page > first) {
            printer.newPage();
        }
        if (page > listingPages) {
            PrintChart(painter, printer, *chart);
            continue;
        }
        const int top = (page - 1) * perPage * h;
        painter.save();
        painter.translate(0, -top);
        m_drawing.Draw(painter, QRect(0, top, printer.width(), perPage * h));
        painter.restore();
    }
    OnEndPrinting();
    return painter.end();
}

void CPrintJobs::PrintChart(QPainter& painter, QPaintDevice& printer, const CChartData& chart) {
    const QSize page(printer.width(), printer.height());
    const CChartLayout layout(chart, CChartExport::Font(), &printer, page);
    const QSize size = layout.GetSize();
    // One factor for both directions keeps the proportions, and the limit of 1 means a small chart
    // is not enlarged. A chart twice as wide as the page is drawn at 0.5.
    const qreal scale =
        std::min({1.0, qreal(page.width()) / size.width(), qreal(page.height()) / size.height()});
    painter.save();
    painter.scale(scale, scale);
    CChartPainter::Paint(painter, layout, Qt::black);
    painter.restore();
}

int CPrintJobs::LinesPerPage(QPaintDevice& printer) const {
    const int h = std::max(QFontMetrics(m_drawing.GetPrintFont().GetFont(), &printer).height(), 1);
    // At least 1, since PrintOn divides by it.
    return std::max(printer.height() / h, 1);
}

bool CPrintJobs::OnPreparePrinting(bool withDialog) {
    if (!withDialog) {
        return true;
    }
    QPrintDialog dialog(&m_printer, m_dialogParent);
    return dialog.exec() == QDialog::Accepted;
}
