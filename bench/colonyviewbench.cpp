// The colony window on a register of 10,000 animals, offscreen: opening the file to the table
// shown, and keys into the table and its editor while the inference runs, each beside the
// floor of the same file and keys in a bare QTableView on a QStandardItemModel; then the
// planner's ranking with the longest the GUI thread stalls meanwhile. Prints medians of five
// runs and ratios.
#include "colonyview/colonycontext.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonywindow.h"
#include "colonyview/colonyworker.h"
#include "colonyview/plannerpane.h"
#include "colonyview/statusline.h"
#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "keylatency.h"
#include "register/register.h"
#include "registergenerator.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {
constexpr int kRuns = 5;
constexpr int kCycles = 8;      // of editing a cell by keys, then scrolling
constexpr int kArrows = 10;     // Down, each cycle
constexpr int kPages = 5;       // Page Down, each cycle
constexpr int kTick = 2;        // milliseconds between the ticks that find the GUI thread's stalls
constexpr int kSettle = 200;    // milliseconds watched after an act is done
constexpr int kCandidates = 20; // sires and dams of the ranking
constexpr std::string_view kGenotype = "-- -- -- -- --";

enum Kind { KindOpen, KindType, KindEnter, KindArrow, KindPage, KindCount };
constexpr std::array<const char*, KindCount> kKindNames = {
    "F2 opens the editor", "a character typed", "Enter commits", "Down", "Page Down"};

// Every key's time by its kind, over all runs.
struct KeyTimes {
    std::array<std::vector<double>, KindCount> times;
    int unpainted = 0; // keys after which nothing was painted
    int idle = 0;      // keys while the inference did not run
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Slowest(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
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

// Which runs of the inference have begun and how many are computing now.
struct Runs {
    std::atomic<int> started = 0;
    std::atomic<int> computing = 0;
};

std::unique_ptr<CColonyWindow> Open(Objects& objects, const QString& path, Runs& runs) {
    RegisterError error;
    std::optional<CRegister> colony = CRegister::ReadFile(QFile::encodeName(path).toStdString(),
                                                          objects.colours, objects.space, error);
    CColonyWorker::Compute compute = [&runs,
                                      inner = CColonyWindow::DefaultCompute(objects.context)](
                                         const Pedigree& pedigree, const std::atomic<bool>& stop) {
        ++runs.started;
        ++runs.computing;
        struct Ended {
            std::atomic<int>& computing;
            ~Ended() { --computing; }
        } ended{runs.computing};
        return inner(pedigree, stop);
    };
    auto window = std::make_unique<CColonyWindow>(objects.context, std::move(*colony), path,
                                                  std::move(compute));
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

// Cycles of a cell's editor opened by F2, the genotype typed into it or cleared by Backspace,
// Enter, and the table scrolled down by keys. Each Enter commits an edit, which in the colony
// window restarts the inference; its runs, when given, are waited for to compute before the
// next key, and every key is counted that came while none computed.
void Keys(QWidget& window, QTableView& table, const QModelIndex& cell, const Runs* runs,
          KeyTimes& keys) {
    CKeyLatency latency(window);
    const auto press = [&](Kind kind, QWidget& target, int key, const QString& text = {}) {
        const double time = latency.Press(target, key, text);
        if (time < 0) {
            ++keys.unpainted;
        } else {
            keys.times[kind].push_back(time);
        }
        keys.idle += runs == nullptr || runs->computing > 0 ? 0 : 1;
    };
    // Past the quiet before a run, untimed.
    const auto awaitRun = [runs](int begun) {
        QElapsedTimer waited;
        waited.start();
        while (runs != nullptr && (runs->started <= begun || runs->computing == 0) &&
               waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    awaitRun(0);
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        table.setCurrentIndex(cell);
        table.scrollTo(cell);
        QCoreApplication::processEvents();
        press(KindOpen, table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(cell));
        if (editor == nullptr) {
            std::fprintf(stderr, "F2 opened no editor\n");
            return;
        }
        if (cycle % 2 == 0) {
            for (const char typed : kGenotype) {
                press(KindType, *editor, typed == ' ' ? Qt::Key_Space : Qt::Key_Minus,
                      QString(QChar(typed)));
            }
        } else {
            press(KindType, *editor, Qt::Key_Backspace);
        }
        const int begun = runs == nullptr ? 0 : runs->started.load();
        press(KindEnter, *editor, Qt::Key_Return);
        awaitRun(begun);
        for (int step = 0; step < kArrows; ++step) {
            press(KindArrow, table, Qt::Key_Down);
        }
        for (int step = 0; step < kPages; ++step) {
            press(KindPage, table, Qt::Key_PageDown);
        }
    }
}

// The longest gap in milliseconds between ticks of a timer every few milliseconds, from just
// before act runs on the GUI thread until a while after done first holds, so that the repaints
// it causes count; elapsed is the time until done first held.
double LongestStall(const std::function<void()>& act, const std::function<bool()>& done,
                    double& elapsed) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    std::optional<qint64> doneAt;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTick);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (!doneAt && done()) {
            doneAt = now;
        }
        if (doneAt && now - *doneAt > qint64{kSettle} * 1000000) {
            loop.quit();
        }
    });
    clock.start();
    tick.start();
    QTimer::singleShot(0, &loop, act);
    loop.exec();
    elapsed = static_cast<double>(*doneAt) / 1e6;
    return static_cast<double>(longest) / 1e6;
}

// Checks the first count of the list, the others not.
void CheckFirst(QListWidget& list, int count) {
    for (int row = 0; row < list.count(); ++row) {
        list.item(row)->setCheckState(row < count ? Qt::Checked : Qt::Unchecked);
    }
}

struct Stalls {
    std::vector<double> idle;     // the timer alone
    std::vector<double> tab;      // the planner's tab shown, its lists filled
    std::vector<double> refused;  // Rank with every animal a candidate
    std::vector<double> ranking;  // 20 x 20, until the pairs and the first pair's chart show
    std::vector<double> rankTime; // the same, the whole time
    long long defaultPairs = 0;
    bool defaultRefused = true;
};

// The planner on the answered register: its tab, the default candidates, 20 x 20.
void Plan(CColonyWindow& window, Stalls& stalls) {
    double elapsed = 0;
    const auto now = [] { return true; };
    stalls.idle.push_back(LongestStall([] {}, now, elapsed));
    CPlannerPane& planner = window.Planner();
    stalls.tab.push_back(
        LongestStall([&] { window.Panes().setCurrentWidget(&planner); }, now, elapsed));
    stalls.defaultPairs = static_cast<long long>(planner.Sires().count()) * planner.Dams().count();
    bool started = false;
    stalls.refused.push_back(LongestStall([&] { started = planner.Rank(); }, now, elapsed));
    stalls.defaultRefused = stalls.defaultRefused && !started && !planner.Status().IsBusy();
    CheckFirst(planner.Sires(), kCandidates);
    CheckFirst(planner.Dams(), kCandidates);
    // The lists repainted before, as after a user's clicks.
    QCoreApplication::processEvents();
    stalls.ranking.push_back(LongestStall(
        [&] { planner.Rank(); },
        [&] { return !planner.IsRanking() && planner.GetChart() != nullptr; }, elapsed));
    stalls.rankTime.push_back(elapsed);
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
    KeyTimes keys;
    KeyTimes floorKeys;
    Stalls stalls;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Floor> floor = OpenFloor(path);
        openFloor.push_back(Milliseconds(timer));
        timer.start();
        Runs runs;
        std::unique_ptr<CColonyWindow> window = Open(objects, path, runs);
        open.push_back(Milliseconds(timer));

        // A founder's genotype typed and cleared again while the inference of the register
        // computes, each Enter restarting it.
        const QModelIndex cell = window->Proxy().mapFromSource(
            window->Model().index(0, CColonyModel::KindColumn(CRegister::ColumnGenotype)));
        Keys(*window, window->Table(), cell, &runs, keys);
        Keys(floor->view, floor->view, floor->model.index(0, 5), nullptr, floorKeys);

        while (window->Worker().IsBusy()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        Plan(*window, stalls);
    }
    std::printf("colonyview: 10,000 animals, medians of %d runs\n", kRuns);
    std::printf("open to the table shown   %8.1f ms   floor %8.1f ms   ratio %.2f\n", Median(open),
                Median(openFloor), Median(open) / Median(openFloor));
    std::printf("keys while the inference runs, posted until painted (median, slowest of %zu "
                "runs' keys)\n",
                static_cast<std::size_t>(kRuns));
    for (int kind = 0; kind < KindCount; ++kind) {
        const std::vector<double>& times = keys.times[static_cast<std::size_t>(kind)];
        const std::vector<double>& floorTimes = floorKeys.times[static_cast<std::size_t>(kind)];
        if (times.empty() || floorTimes.empty()) {
            std::printf("  %-20s no key painted\n", kKindNames[static_cast<std::size_t>(kind)]);
            continue;
        }
        std::printf("  %-20s %6.2f ms, slowest %6.2f ms (%3zu keys)   floor %5.2f ms, slowest "
                    "%5.2f ms   ratio %.2f\n",
                    kKindNames[static_cast<std::size_t>(kind)], Median(times), Slowest(times),
                    times.size(), Median(floorTimes), Slowest(floorTimes),
                    Median(times) / Median(floorTimes));
    }
    if (keys.unpainted + floorKeys.unpainted > 0) {
        std::printf("  keys after which nothing was painted: %d, floor %d\n", keys.unpainted,
                    floorKeys.unpainted);
    }
    if (keys.idle > 0) {
        std::printf("  the inference was not computing during %d keys\n", keys.idle);
    }
    std::printf("planner, the GUI thread's longest stall (a timer every %d ms; idle %.1f ms)\n",
                kTick, Median(stalls.idle));
    std::printf("  its tab shown, the candidates listed %8.1f ms\n", Median(stalls.tab));
    std::printf("  every animal a candidate, %lld pairs: %s %8.1f ms\n", stalls.defaultPairs,
                stalls.defaultRefused ? "refused" : "RANKED", Median(stalls.refused));
    std::printf("  %d x %d ranked, pairs and chart shown after %.0f ms: %8.1f ms\n", kCandidates,
                kCandidates, Median(stalls.rankTime), Median(stalls.ranking));
    return 0;
}
