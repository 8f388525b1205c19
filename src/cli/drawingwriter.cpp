// The drawing module of tamrik-cli: the GUI's application object and the writing of a chart's
// picture or a pedigree paper, loaded only for them.
#include "chart/chartexport.h"
#include "paper/paperexport.h"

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

extern "C" Q_DECL_EXPORT bool TamrikSavePaper(const CPedigreePaper* paper,
                                              const CStringSource* strings,
                                              const QStringList* breeder, const QString* path,
                                              std::string* error) {
    const PaperContent content{*paper, CPaperTexts::Load(*strings), *breeder, QDate::currentDate(),
                               CPaperExport::DefaultPage()};
    return CPaperExport::Save(content, *path, *error);
}
