#include "docview/printjobs.h"

#include "report/messagetext.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include <algorithm>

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
    return PrintOn(m_printer) ? Outcome::Printed : Outcome::Failed;
}

std::string CPrintJobs::FailureText() const {
    const QString file = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        return "cannot print to the file " + CMessageText::Quote(file.toStdString());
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

bool CPrintJobs::PrintOn(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    OnBeginPrinting(&printer);
    const int h = std::max(m_drawing.LineHeight(&printer), 1);
    const int perPage = LinesPerPage(printer);
    const int pages = std::max((m_drawing.GetListing().GetLineCount() + perPage - 1) / perPage, 1);
    // The page range of the print dialog, when one was chosen.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int first = range ? std::max(printer.fromPage(), 1) : 1;
    const int last = range && printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            printer.newPage();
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

int CPrintJobs::LinesPerPage(QPrinter& printer) const {
    const int h = std::max(QFontMetrics(m_drawing.GetPrintFont().GetFont(), &printer).height(), 1);
    return std::max(printer.height() / h, 1);
}

bool CPrintJobs::OnPreparePrinting(bool withDialog) {
    if (!withDialog) {
        return true;
    }
    QPrintDialog dialog(&m_printer, m_dialogParent);
    return dialog.exec() == QDialog::Accepted;
}
