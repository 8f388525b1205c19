#pragma once

#include "docview/listingdrawing.h"

#include <QPrinter>

#include <functional>
#include <string>

class CChartData;

class QWidget;

// The print jobs of the listing, on one printer shared for the whole run, so that what Print
// Setup and the print dialog chose holds for every later job. Every page is laid out as the
// first: line after line from the top of the printable area, 0.2 in from its left edge, in
// the print font; as many pages as the listing needs.
class CPrintJobs {
public:
    // dialogParent parents the print, preview and page setup dialogs.
    CPrintJobs(CListingDrawing& drawing, QWidget* dialogParent);

    enum class Outcome { Printed, Cancelled, Failed };

    // With the print dialog first.
    Outcome Print();
    // On the printer as it stands, without a dialog.
    Outcome PrintDirect();
    // Why the last job failed: the printer, or the file that could not be written and why.
    std::string FailureText() const;
    void Preview();
    void Setup();

    QPrinter& GetPrinter() { return m_printer; }

    // The chart to print on a page of its own after the listing's; null when none is shown.
    using ChartPage = std::function<const CChartData*()>;
    void SetChartPage(ChartPage chartPage) { m_chartPage = std::move(chartPage); }

    // How many lines one page of printer holds.
    int LinesPerPage(QPaintDevice& printer) const;

private:
    // The job on any printer (the preview's and a PDF file's too): the hooks around the page
    // loop, the pages chosen in the print dialog.
    bool PrintOn(QPagedPaintDevice& printer);
    // A PDF file is written as a saved listing is, whole or not at all, so that a full disk
    // is reported and leaves no truncated file.
    bool PrintToFile(const QString& file);
    // The chart scaled down, where it must be, to fit the page.
    static void PrintChart(QPainter& painter, QPaintDevice& printer, const CChartData& chart);
    Outcome Run(bool withDialog);
    // The print dialog; false when it was cancelled.
    bool OnPreparePrinting(bool withDialog);
    void OnBeginPrinting(const QPaintDevice* device) { m_drawing.SetPrinterDC(device); }
    void OnEndPrinting() { m_drawing.ClearPrinterDC(); }

    CListingDrawing& m_drawing;
    QWidget* m_dialogParent;
    QPrinter m_printer;
    // Why the last file could not be written, empty when it was not that.
    std::string m_fileFailure;
    ChartPage m_chartPage;
};
