// Shows a register's colony window with the Test mating section of one animal in view and its
// first mate chosen, for scripts/screenshots/testmate.sh to take its picture: FILE ID, the
// German set and output language ("de") or the English ("en"), at the desktop's font or at
// the points given. Runs until the window is closed.
#include "colonyview/colonycontext.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/testmatepane.h"
#include "genetics/colourtable.h"
#include "genetics/locustable.h"
#include "inference/genotypespace.h"
#include "register/register.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: tamrik-testmate-pictures FILE ID de|en [POINTS]\n");
        return 2;
    }
    const bool english = arguments.value(3) == "en";
    if (const double points = arguments.value(4).toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    CSettings settings(1280, 1024);
    settings.SelectOutputLanguage(english ? LanguageEnglish : LanguageGerman);
    const CLocusTable loci;
    const CColourTable colours(loci, settings);
    const CGenotypeSpace space(loci);
    // VlmLocal.rcc lies beside the program in the build.
    const CResourceSet resources = english
                                       ? CResourceSet::Select(QApplication::applicationDirPath())
                                       : CResourceSet::BuiltIn();
    const ColonyContext context{resources, colours, space, settings};
    RegisterError error;
    std::optional<CRegister> colony =
        CRegister::ReadFile(arguments[1].toStdString(), colours, space, error);
    if (!colony) {
        std::fprintf(stderr, "%s\n",
                     CRegister::FormatError(arguments[1].toStdString(), error).c_str());
        return 1;
    }
    const int animal = colony->FindAnimal(arguments[2].toStdString());
    CColonyWindow window(context, std::move(*colony), arguments[1],
                         CColonyWindow::DefaultCompute(context));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1152, 920);
    window.show();
    window.Table().setCurrentIndex(window.Proxy().mapFromSource(window.Model().index(animal, 0)));
    CTestMatePane& pane = window.Detail().TestMates();
    QObject::connect(&pane, &CTestMatePane::Tested, &pane, [&pane, &window] {
        // The first mate of the first allele: below the headings' row and the allele's.
        QTreeWidget& tree = pane.Tree();
        if (tree.topLevelItemCount() > 2) {
            tree.setCurrentItem(tree.topLevelItem(2));
        }
        // Once the chart is laid out: the section at the top of the pane's scroll area.
        QTimer::singleShot(300, &pane, [&pane, &window] {
            if (auto* scroll = window.Detail().findChild<QScrollArea*>()) {
                scroll->verticalScrollBar()->setValue(pane.mapTo(scroll->widget(), QPoint()).y());
            }
        });
    });
    return QApplication::exec();
}
