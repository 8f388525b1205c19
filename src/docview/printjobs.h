#pragma once

#include "docview/listingdrawing.h"

#include <QPrinter>

class QWidget;

// The print jobs of the listing, on one printer shared for the whole run, so that what Print
// Setup and the print dialog chose holds for every later job. Every page is laid out as the
// first: line after line from the top of the printable area, 0.2 in from its left edge, in
// the print font; as many pages as the listing needs.
class CPrintJobs {
public:
    // dialogParent parents the print, preview and page setup dialogs.
    CPrintJobs(CListingDrawing& drawing, QWidget* dialogParent);

    // With the print dialog first; false when it was cancelled or nothing could be printed.
    bool Print();
    // On the printer as it stands, without a dialog.
    bool PrintDirect();
    void Preview();
    void Setup();

    QPrinter& GetPrinter() { return m_printer; }

    // How many lines one page of printer holds.
    int LinesPerPage(QPrinter& printer) const;

private:
    // The job on any printer (the preview's too): the hooks around the page loop.
    bool PrintOn(QPrinter& printer);
    // The print dialog; false when it was cancelled.
    bool OnPreparePrinting(bool withDialog);
    void OnBeginPrinting(const QPaintDevice* device) { m_drawing.SetPrinterDC(device); }
    void OnEndPrinting() { m_drawing.ClearPrinterDC(); }

    CListingDrawing& m_drawing;
    QWidget* m_dialogParent;
    QPrinter m_printer;
};
