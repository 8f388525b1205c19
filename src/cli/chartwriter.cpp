// The chart module of tamrik-cli: the GUI's application object and the writing of a chart's
// picture, loaded only for --chart.
#include "chart/chartexport.h"

#include <QGuiApplication>

#include <string>

extern "C" Q_DECL_EXPORT QCoreApplication* TamrikChartApplication(int* argc, char** argv) {
    // No display is needed: the picture is drawn offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(*argc, argv);
}

extern "C" Q_DECL_EXPORT bool TamrikSaveChart(const CChartData* chart, const QString* path,
                                              std::string* error) {
    return CChartExport::Save(*chart, *path, *error);
}
