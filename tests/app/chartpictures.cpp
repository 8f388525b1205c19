// Shows the listing beside its chart in one state for scripts/screenshots/chart.sh to take its
// picture: a cross of closed parents ("closed") or of open ones ("open"), in the German set
// and output language ("de") or the English ("en"), at the desktop's font or at the points
// given. Runs until the window is closed.
#include "app/chartpane.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include "../support/picturewindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString state = arguments.value(1);
    const bool english = arguments.value(2) == "en";
    if ((state != "closed" && state != "open") || arguments.size() < 3) {
        std::fprintf(stderr, "usage: tamrik-chart-pictures closed|open de|en [POINTS]\n");
        return 2;
    }
    if (const double points = arguments.value(3).toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }

    CSettings settings(1280, 1024);
    settings.SelectOutputLanguage(english ? LanguageEnglish : LanguageGerman);
    settings.m_chartShown = 1;
    // VlmLocal.rcc lies beside the program in the build.
    CPictureWindow picture(settings, english
                                         ? CResourceSet::Select(QApplication::applicationDirPath())
                                         : CResourceSet::BuiltIn());
    QMainWindow& window = picture.window;
    window.setCentralWidget(new CChartPane(*picture.view, picture.document, settings,
                                           picture.resources, picture.messages, &window));
    window.resize(1000, 700);

    CModel& model = picture.model;
    const CColourTable& colours = model.theColourTable;
    if (state == "closed") {
        model.theParentState.SetGenotype(0, colours.ParsePattern("Aa Cc[h] Ee Gg Pp"));
        model.theParentState.SetGenotype(1, colours.ParsePattern("aa Cc[h] Ee Gg Pp"));
    } else {
        model.theParentState.SetGenotype(0, colours.ParsePattern("A- C- E- G- P-"));
        model.theParentState.SetGenotype(1, colours.ParsePattern("aa C- E- G- pp"));
    }
    model.theParentState.Calculate();
    picture.document.SetCrossChart();
    window.show();
    picture.view->OnUpdate(false);
    return QApplication::exec();
}
