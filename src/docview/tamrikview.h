#pragma once

#include "docview/listingdrawing.h"
#include "docview/printjobs.h"

#include <QAbstractScrollArea>

class CMessageSink;
class CResourceSet;
class CSettings;
class CTamrikDoc;
struct CModel;

// The program's one view: the listing as one scrollable page of fixed-pitch text. It
// measures the listing once per change and paints only the lines that meet the area being
// painted.
class CTamrikView : public QAbstractScrollArea {
    Q_OBJECT

public:
    CTamrikView(CTamrikDoc& document, CListing& listing, const CModel& model,
                const CSettings& settings, const CResourceSet& resources, CMessageSink& messages,
                QWidget* parent = nullptr);

    // After a new document or an open: measures the listing and sets the scroll sizes.
    void OnInitialUpdate();
    // The listing changed: measures it again and repaints; from the top when showTop.
    void OnUpdate(bool showTop);
    // Paints area of the client area (viewport coordinates) at the current scroll position;
    // the painter may be the viewport's or any other, such as a QImage's.
    void OnDraw(QPainter& painter, const QRect& area) const;

    // List Colours (32772): the colour list, shown from the top-left.
    void OnListColours();
    // Read Help Text (32775): Help.txt of the installation directory, wrapped to the view.
    void OnReadHelpText();
    // Print (57607) with the print dialog; Print direct (57608) on the current printer;
    // Print preview (57609); Print setup (57606). All share one printer for the run.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // The scroll steps in force; the drawing and the printing jobs, for tests and benchmarks.
    const ScrollSizes& GetScrollSizes() const { return m_sizes; }
    CListingDrawing& GetDrawing() { return m_drawing; }
    const CListingDrawing& GetDrawing() const { return m_drawing; }
    CPrintJobs& GetPrintJobs() { return m_printJobs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // With restorePosition, the position the user last scrolled to, as far as the extent
    // allows: a new report keeps it although the listing was empty while the dialog ran.
    void UpdateScrollSizes(bool restorePosition);
    void ScrollToTopLeft();
    // A job that could not start is said; a cancelled one is not.
    void ReportFailure(CPrintJobs::Outcome outcome);

    CTamrikDoc& m_document;
    CListing& m_listing;
    const CModel& m_model;
    const CSettings& m_settings;
    const CResourceSet& m_resources;
    CMessageSink& m_messages;
    CListingDrawing m_drawing;
    CPrintJobs m_printJobs;
    ScrollSizes m_sizes;
    QPoint m_position;
    bool m_settingSizes = false;
};
