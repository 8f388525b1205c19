/*
 * Shows the listing in a scrolling area and runs the commands that print it or fill it with the
 * colour list or the help text. A new listing, announced by the document or by those two filling
 * commands, goes through OnUpdate, which has it measured, sets the scroll bars and repaints.
 * m_position remembers the scroll position apart from the bars, whose values are cut back when
 * their ranges shrink. m_settingSizes is set while the ranges change, so that such a cut does not
 * overwrite it.
 */
#include "docview/tamrikview.h"

#include "colourlist/colourlist.h"
#include "docview/fontmeasure.h"
#include "docview/tamrikdoc.h"
#include "genetics/model.h"
#include "help/helptext.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
// The wait cursor while a command fills the listing.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and so undo an override that is not its own.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
} // namespace

CTamrikView::CTamrikView(CTamrikDoc& document, CListing& listing, const CModel& model,
                         const CSettings& settings, const CResourceSet& resources,
                         CMessageSink& messages, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_listing(listing), m_model(model),
      m_settings(settings), m_resources(resources), m_messages(messages),
      m_drawing(listing, palette()), m_printJobs(m_drawing, this) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(&m_document, &CTamrikDoc::ListingChanged, this, &CTamrikView::OnUpdate);
    // The signal reports later changes only, so what the listing holds now is measured here.
    OnInitialUpdate();
}

void CTamrikView::OnInitialUpdate() {
    // Has to come before UpdateScrollSizes, which computes the ranges from the extent kept by this
    // call.
    m_drawing.MeasureScreen(viewport());
    UpdateScrollSizes(true);
    viewport()->update();
}

// Without showTop the remembered position is restored, cut to the new extent.
void CTamrikView::OnUpdate(bool showTop) {
    if (showTop) {
        ScrollToTopLeft();
    }
    OnInitialUpdate();
}

void CTamrikView::OnListColours() {
    const CWaitCursor wait;
    m_listing.Clear();
    {
        const CColourList list(m_listing, m_model.theLocusTable, m_model.theColourTable,
                               m_resources);
    }
    // Without this, Save would write the colour list over the file the document was opened from or
    // last saved to.
    m_document.ForgetPath();
    m_document.ClearChart();
    // Neither call above emits ListingChanged, so the view has to update itself.
    OnUpdate(true);
}

void CTamrikView::OnReadHelpText() {
    const CWaitCursor wait;
    m_listing.Clear();
    // What the two margins leave of the viewport: 800 pixels give 790. It is taken once, as a
    // later resize sets only the scroll bars and does not read the text again.
    const int width = viewport()->width() - kScreenMargin - kWrapMargin;
    const CFontMeasure measure(m_drawing.GetScreenFont().GetFont(), viewport());
    CHelpText help(m_listing, measure);
    const std::string path = CHelpText::HelpFilePath(m_settings);
    std::string message;
    // A failure does not end the command: the old listing is already cleared, so its path and
    // chart must go and the view must be updated all the same.
    if (!help.ReadTextFile(path, CHelpText::CantOpenText(m_resources, path), kHelpTabWidth, width,
                           message)) {
        m_messages.Show(message, kStyleWarning);
    }
    m_document.ForgetPath();
    m_document.ClearChart();
    OnUpdate(true);
}

void CTamrikView::OnFilePrint() {
    ReportFailure(m_printJobs.Print());
}

void CTamrikView::OnFilePrintDirect() {
    ReportFailure(m_printJobs.PrintDirect());
}

// A cancelled job is the user's own choice and passes without a message.
void CTamrikView::ReportFailure(CPrintJobs::Outcome outcome) {
    if (outcome == CPrintJobs::Outcome::Failed) {
        m_messages.Show(m_printJobs.FailureText(), kStyleError);
    }
}

void CTamrikView::OnFilePrintPreview() {
    m_printJobs.Preview();
}

void CTamrikView::OnFilePrintSetup() {
    m_printJobs.Setup();
}

void CTamrikView::OnDraw(QPainter& painter, const QRect& area) const {
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    painter.save();
    painter.translate(-dx, -dy);
    // The area moves against the painter. Scrolled down by 300, a viewport strip from y 0 to 100
    // asks for listing y 300 to 400, and a line at 320 lands at 20.
    m_drawing.Draw(painter, area.translated(dx, dy));
    painter.restore();
}

void CTamrikView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    OnDraw(painter, event->rect());
}

void CTamrikView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Leaves m_position as it is, so a position cut off by a changed range can come back at the
    // next update.
    UpdateScrollSizes(false);
}

void CTamrikView::keyPressEvent(QKeyEvent* event) {
    // Each key acts once, as the scroll bar's own action would; the base class would move
    // again on arrows and Page keys.
    QScrollBar* const vertical = verticalScrollBar();
    QScrollBar* const horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_Left:
        // Left and Right move by the horizontal page step, while Up and Down move by a single
        // line.
        horizontal->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        // Returns before accept, leaving it to the base class whether the key counts as handled.
        return;
    }
    event->accept();
}

void CTamrikView::scrollContentsBy(int dx, int dy) {
    // Moves the pixels already drawn; the strip laid bare is repainted through paintEvent.
    viewport()->scroll(dx, dy);
    if (!m_settingSizes) {
        m_position = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }
}

void CTamrikView::UpdateScrollSizes(bool restorePosition) {
    m_settingSizes = true;
    const int cw = viewport()->width();
    const int ch = viewport()->height();
    m_sizes = m_drawing.ComputeScrollSizes(viewport(), cw, ch);
    QScrollBar* const horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(m_sizes.total.width() - cw, 0));
    horizontal->setPageStep(m_sizes.page.width());
    horizontal->setSingleStep(m_sizes.line.width());
    QScrollBar* const vertical = verticalScrollBar();
    // The largest value puts the listing's end at the lower edge: a height of 2000 in a viewport
    // of 600 gives 1400. A listing that fits gives 0.
    vertical->setRange(0, std::max(m_sizes.total.height() - ch, 0));
    vertical->setPageStep(m_sizes.page.height());
    vertical->setSingleStep(m_sizes.line.height());
    if (restorePosition) {
        // Comes after setRange, as a bar cuts a value to the range it has at that moment. With 900
        // remembered and a maximum of 700 the bar goes to 700.
        horizontal->setValue(std::min(m_position.x(), horizontal->maximum()));
        vertical->setValue(std::min(m_position.y(), vertical->maximum()));
    }
    m_settingSizes = false;
}

void CTamrikView::ScrollToTopLeft() {
    // Reset by hand, because a bar already at 0 reports no change and scrollContentsBy would not
    // clear an older position, which the next OnInitialUpdate would then restore.
    m_position = QPoint();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}
