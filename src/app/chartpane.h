#pragma once

#include <QSplitter>

class CChartView;
class CMessageSink;
class CResourceSet;
class CSettings;
class CTamrikDoc;
class QAction;

// The listing beside its chart: View > Chart shows or hides the chart, which the settings
// record remembers with the chart's width; a listing without a chart hides it and greys the
// commands. The chart is made and laid out only while it is shown.
class CChartPane : public QSplitter {
    Q_OBJECT

public:
    CChartPane(QWidget& listingView, CTamrikDoc& document, CSettings& settings,
               const CResourceSet& resources, CMessageSink& messages, QWidget* parent = nullptr);

    // The menu items to keep checked and greyed; either may be null.
    void SetActions(QAction* viewChart, QAction* exportChart);

    // View > Chart (32777): nothing while the listing has no chart.
    void OnViewChart();
    // File > Export Chart (32778): asks for a PNG or SVG file and writes the chart into it.
    void OnExportChart();
    // Writes the chart into the file; a failure is shown. False when there is no chart too.
    bool ExportTo(const QString& path);

    // The chart is on screen: wanted and the listing has one.
    bool IsChartShown() const;
    CChartView& GetChartView() const { return *m_chartView; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();
    // The handle where the stored width puts it, or the default place.
    void PlaceHandle();

    CTamrikDoc& m_document;
    CSettings& m_settings;
    const CResourceSet& m_resources;
    CMessageSink& m_messages;
    CChartView* m_chartView;
    QAction* m_viewChart = nullptr;
    QAction* m_exportChart = nullptr;
    bool m_placed = false; // the handle stands where PlaceHandle put it or the user moved it
};
