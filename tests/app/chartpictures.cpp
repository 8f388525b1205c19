// Shows the listing beside its chart in one state for scripts/screenshots/chart.sh to take its
// picture: a cross of closed parents ("closed") or of open ones ("open"), in the German set
// and output language ("de") or the English ("en"), at the desktop's font or at the points
// given. Runs until the window is closed.
#include "app/chartpane.h"
#include "docview/tamrikdoc.h"
#include "docview/tamrikview.h"
#include "genetics/model.h"
#include "report/listing.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <string>

namespace {
class CStderrSink : public CMessageSink {
public:
    void Show(const std::string& text, int) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};
} // namespace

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

    CListing listing;
    CSettings settings(1280, 1024);
    settings.SelectOutputLanguage(english ? LanguageEnglish : LanguageGerman);
    settings.m_chartShown = 1;
    CModel model(listing, settings);
    // VlmLocal.rcc lies beside the program in the build.
    const CResourceSet resources = english
                                       ? CResourceSet::Select(QApplication::applicationDirPath())
                                       : CResourceSet::BuiltIn();
    CStderrSink messages;
    QMainWindow window;
    CTamrikDoc document(listing, model, settings, resources, messages, &window);
    auto* view = new CTamrikView(document, listing, model, settings, resources, messages);
    auto* pane = new CChartPane(*view, document, settings, resources, messages, &window);
    window.setCentralWidget(pane);
    window.setWindowTitle(document.GetWindowTitle());
    window.resize(1000, 700);

    const CColourTable& colours = model.theColourTable;
    if (state == "closed") {
        model.theParentState.SetGenotype(0, colours.ParsePattern("Aa Cc[h] Ee Gg Pp"));
        model.theParentState.SetGenotype(1, colours.ParsePattern("aa Cc[h] Ee Gg Pp"));
    } else {
        model.theParentState.SetGenotype(0, colours.ParsePattern("A- C- E- G- P-"));
        model.theParentState.SetGenotype(1, colours.ParsePattern("aa C- E- G- pp"));
    }
    model.theParentState.Calculate();
    document.SetCrossChart();
    window.show();
    view->OnUpdate(false);
    return QApplication::exec();
}
