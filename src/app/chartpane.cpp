#include "app/chartpane.h"

#include "app/commandids.h"
#include "chart/chartexport.h"
#include "chart/chartview.h"
#include "docview/tamrikdoc.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>

namespace {
// The chart's share of the window when no width is stored.
constexpr int kDefaultPercent = 45;
// Narrower than this, a stored width is taken for a mistake.
constexpr int kSmallestWidth = 40;
} // namespace

CChartPane::CChartPane(QWidget& listingView, CTamrikDoc& document, CSettings& settings,
                       const CResourceSet& resources, CMessageSink& messages, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_document(document), m_settings(settings),
      m_resources(resources), m_messages(messages), m_chartView(new CChartView(this)) {
    setObjectName("CChartPane");
    setChildrenCollapsible(false);
    insertWidget(0, &listingView);
    // A larger window widens the listing; the chart keeps its width.
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    m_chartView->hide();
    connect(&m_document, &CTamrikDoc::ChartChanged, this, &CChartPane::Update);
    // Whatever changes the chart's width once it is placed, a drag of the handle or a window
    // too narrow for it, is what the next start opens with.
    m_chartView->installEventFilter(this);
}

bool CChartPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chartView && event->type() == QEvent::Resize && m_placed &&
        m_chartView->isVisible()) {
        m_settings.m_chartWidth = m_chartView->width();
    }
    return QSplitter::eventFilter(watched, event);
}

void CChartPane::SetActions(QAction* viewChart, QAction* exportChart) {
    m_viewChart = viewChart;
    m_exportChart = exportChart;
    if (m_viewChart != nullptr) {
        m_viewChart->setCheckable(true);
    }
    Update();
}

void CChartPane::OnViewChart() {
    if (!m_document.HasChart()) {
        return;
    }
    m_settings.m_chartShown = m_settings.m_chartShown != 0 ? 0 : 1;
    Update();
}

bool CChartPane::IsChartShown() const {
    return m_settings.m_chartShown != 0 && m_document.HasChart();
}

void CChartPane::Update() {
    const bool has = m_document.HasChart();
    if (m_viewChart != nullptr) {
        m_viewChart->setEnabled(has);
        m_viewChart->setChecked(m_settings.m_chartShown != 0);
    }
    if (m_exportChart != nullptr) {
        m_exportChart->setEnabled(has);
    }
    if (!IsChartShown()) {
        m_placed = false;
        m_chartView->SetChart(nullptr);
        m_chartView->hide();
        return;
    }
    m_chartView->SetChart(m_document.GetChart());
    if (m_chartView->isHidden()) {
        m_chartView->show();
        PlaceHandle();
    }
}

void CChartPane::PlaceHandle() {
    // Before the window is shown its width is not yet the one it opens with.
    if (!isVisible() || m_chartView->isHidden()) {
        return;
    }
    const int total = width() - handleWidth();
    int chart = m_settings.m_chartWidth;
    if (chart < kSmallestWidth || chart > total - kSmallestWidth) {
        chart = total * kDefaultPercent / 100;
    }
    setSizes({total - chart, chart});
    m_placed = true;
}

void CChartPane::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    PlaceHandle();
}

void CChartPane::OnExportChart() {
    if (!m_document.HasChart()) {
        return;
    }
    const QString png = QString::fromStdString(m_resources.String(IDS_EXPORT_CHART_PNG));
    const QString svg = QString::fromStdString(m_resources.String(IDS_EXPORT_CHART_SVG));
    // Qt's own dialog, as for the listing's files.
    QFileDialog dialog(window(),
                       QString::fromStdString(m_resources.String(IDS_EXPORT_CHART_TITLE)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({png, svg});
    dialog.setDefaultSuffix("png");
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? "svg" : "png");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    ExportTo(dialog.selectedFiles().constFirst());
}

bool CChartPane::ExportTo(const QString& path) {
    const CChartData* const chart = m_document.GetChart();
    if (chart == nullptr) {
        return false;
    }
    std::string error;
    if (!CChartExport::Save(*chart, path, error)) {
        m_messages.Show(error, kStyleError);
        return false;
    }
    return true;
}
