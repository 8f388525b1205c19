// Shows the listing view in one state for scripts/screenshots/docview.sh to take its picture:
// the worst-case report from the top ("top") or scrolled to its middle ("middle"), the colour
// list ("colours"), the help text of the folder given ("help FOLDER"), or the print preview
// of the report ("preview"). Runs until the window is closed.
#include "resources/resourceset.h"
#include "settings/settings.h"

#include "../support/picturewindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString state = arguments.value(1);

    CSettings settings(1280, 1024);
    CPictureWindow picture(settings, CResourceSet::BuiltIn());
    QMainWindow& window = picture.window;
    CTamrikView* const view = picture.view;
    window.setCentralWidget(view);
    window.resize(900, 700);
    CModel& model = picture.model;

    // The largest report: every locus of both parents with two different alleles.
    model.theParentState.SetGenotype(0, {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}});
    model.theParentState.SetGenotype(1, {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}});
    model.theParentState.Calculate();
    window.show();
    view->OnUpdate(false);

    if (state == "middle") {
        QScrollBar* const bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
    } else if (state == "colours") {
        view->OnListColours();
    } else if (state == "help") {
        settings.m_applicationDirectory = arguments.value(2).toStdString();
        QTimer::singleShot(0, view, [view] { view->OnReadHelpText(); });
    } else if (state == "preview") {
        QTimer::singleShot(0, view, [view, &window] {
            view->OnFilePrintPreview();
            window.close();
        });
    } else if (state != "top") {
        std::fprintf(stderr,
                     "usage: tamrik-docview-pictures top|middle|colours|help FOLDER|preview\n");
        return 2;
    }
    return QApplication::exec();
}
