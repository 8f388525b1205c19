// The colony window on a register of 10,000 animals, offscreen: opening the file to the table
// shown, and an edit committed while the inference runs, each beside the floor of the same
// file in a bare QTableView on a QStandardItemModel. Prints medians of five runs and ratios.
#include "colony/register.h"
#include "colonyview/colonycontext.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonywindow.h"
#include "colonyview/colonyworker.h"
#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "registergenerator.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int kRuns = 5;
constexpr int kEdits = 40;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The table painted once, as the user first sees it.
void Shown(QWidget& window, QTableView& table) {
    window.show();
    table.viewport()->grab();
    QCoreApplication::processEvents();
}

struct Objects {
    CSettings settings{1280, 1024};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CGenotypeSpace space{loci};
    CResourceSet resources = CResourceSet::BuiltIn();
    ColonyContext context{resources, colours, space, settings};
};

std::unique_ptr<CColonyWindow> Open(Objects& objects, const QString& path) {
    RegisterError error;
    std::optional<CRegister> colony = CRegister::ReadFile(QFile::encodeName(path).toStdString(),
                                                          objects.colours, objects.space, error);
    auto window = std::make_unique<CColonyWindow>(objects.context, std::move(*colony), path,
                                                  CColonyWindow::DefaultCompute(objects.context));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    Shown(*window, window->Table());
    return window;
}

// The floor: the file split into fields, a model of strings, a bare view.
struct Floor {
    QStandardItemModel model;
    QTableView view;
};

std::unique_ptr<Floor> OpenFloor(const QString& path) {
    auto floor = std::make_unique<Floor>();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QList<QByteArray> header = lines.front().split(',');
    floor->model.setColumnCount(static_cast<int>(header.size()));
    for (qsizetype line = 1; line < lines.size(); ++line) {
        if (lines[line].isEmpty()) {
            continue;
        }
        QList<QStandardItem*> row;
        for (const QByteArray& field : lines[line].split(',')) {
            row.push_back(new QStandardItem(QString::fromUtf8(field)));
        }
        floor->model.appendRow(row);
    }
    floor->view.setModel(&floor->model);
    Shown(floor->view, floor->view);
    return floor;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Objects objects;
    RegisterShape shape;
    shape.animals = 10000;
    shape.generations = 12;
    const std::string text = CRegisterGenerator(objects.loci, objects.colours, shape).Generate();
    const QTemporaryDir folder;
    const QString path = folder.filePath("colony10000.csv");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    std::vector<double> open;
    std::vector<double> openFloor;
    std::vector<double> edit;
    std::vector<double> worst;
    std::vector<double> editFloor;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Floor> floor = OpenFloor(path);
        openFloor.push_back(Milliseconds(timer));
        timer.start();
        std::unique_ptr<CColonyWindow> window = Open(objects, path);
        open.push_back(Milliseconds(timer));

        // Edits while the inference of the register runs: a founder's genotype set open and
        // cleared again, each edit restarting the inference.
        CColonyModel& model = window->Model();
        const QModelIndex cell =
            model.index(0, CColonyModel::KindColumn(CRegister::ColumnGenotype));
        std::vector<double> edits;
        std::vector<double> floorEdits;
        for (int step = 0; step < kEdits; ++step) {
            const char* value = step % 2 == 0 ? "-- -- -- -- --" : "";
            timer.start();
            model.setData(cell, value, Qt::EditRole);
            window->Table().viewport()->grab();
            QCoreApplication::processEvents();
            edits.push_back(Milliseconds(timer));
            if (!window->Worker().IsBusy()) {
                std::fprintf(stderr, "the inference was not running during edit %d\n", step);
            }
            timer.start();
            floor->model.setData(floor->model.index(0, 5), value);
            floor->view.viewport()->grab();
            QCoreApplication::processEvents();
            floorEdits.push_back(Milliseconds(timer));
        }
        edit.push_back(Median(edits));
        worst.push_back(*std::max_element(edits.begin(), edits.end()));
        editFloor.push_back(Median(floorEdits));
    }
    std::printf("colonyview: 10,000 animals, medians of %d runs\n", kRuns);
    std::printf("open to the table shown   %8.1f ms   floor %8.1f ms   ratio %.2f\n", Median(open),
                Median(openFloor), Median(open) / Median(openFloor));
    std::printf(
        "edit while inference runs %8.2f ms   floor %8.2f ms   ratio %.2f   worst %.2f ms\n",
        Median(edit), Median(editFloor), Median(edit) / Median(editFloor), Median(worst));
    return 0;
}
