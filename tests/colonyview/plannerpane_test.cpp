/*
 * Checks the planner pane in two ways: its ranked table against the output of the real tamrik-cli
 * for the same register, and its conduct while a ranking runs in the background. For the second,
 * SlowRanking takes the place of the computation and holds a run until the test releases it or the
 * worker stops it, so the pane can be looked at in the middle of a run. Rank only starts a run;
 * the result comes back through the event loop, which is why the tests wait with qWaitFor, keeping
 * events going, instead of blocking.
 */
#include "colonyview/colonywindow.h"
#include "colonyview/plannerpane.h"
#include "colonyview/statusline.h"
#include "colonyviewfixture.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyinference.h"

#include "chart/chartdata.h"
#include "colonyview/colonystrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace {
// Two sires and two dams: the founders and two of their young, brother and sister.
constexpr std::string_view kPairs = "id,sex,colour,sire,dam\n"
                                    "Sire,m,Golden Agouti,,\n"
                                    "Dam,f,Golden Agouti,,\n"
                                    "Y1,f,Black,Sire,Dam\n"
                                    "Y2,m,Golden Agouti,Sire,Dam\n"
                                    "Y3,,Golden Agouti,Sire,Dam\n";

// The same with the sire dead.
constexpr std::string_view kLivingPairs = "id,sex,colour,sire,dam,status\n"
                                          "Sire,m,Golden Agouti,,,dead\n"
                                          "Dam,f,Golden Agouti,,,\n"
                                          "Y1,f,Black,Sire,Dam,\n"
                                          "Y2,m,Golden Agouti,Sire,Dam,lebt\n"
                                          "Y3,,Golden Agouti,Sire,Dam,\n";

// A ranking that lasts until it is stopped or let go, and records the thread it ran on. It
// gives one pair whatever happens, its chance the job's litter in hundredths, so that the row
// shown tells whose result it is: keeping a stopped run's result from the pane is the
// worker's task, not the run's.
struct SlowRanking {
    // The run's thread counts up started and stopped while the test polls them, and the test sets
    // release and fail while the run reads them, hence the atomics. The vector of threads is not
    // atomic and is guarded by the mutex.
    std::atomic<int> started = 0;
    std::atomic<int> stopped = 0;
    std::atomic<bool> release = false;
    std::atomic<bool> fail = false;
    std::mutex mutex;
    std::vector<QThread*> threads;

    // The function returned holds a pointer to this object, so the SlowRanking must outlive the
    // worker that calls it. The tests declare it before the window, which is therefore destroyed
    // first.
    CRankWorker::Compute Compute() {
        return [this](const RankJob& job, const std::atomic<bool>& stop) {
            {
                const std::lock_guard lock(mutex);
                threads.push_back(QThread::currentThread());
            }
            // Counted after the thread is recorded, so a test that has seen started reach 1 also
            // finds the entry in threads.
            ++started;
            while (!stop && !release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // A run let go by release alone does not count as stopped, so the counter tells the
            // two ways out apart.
            if (stop) {
                ++stopped;
            }
            // Looked at after the loop: a run set to fail still waits for release or stop before
            // it throws.
            if (fail) {
                throw std::runtime_error("injected");
            }
            // Needs at least one sire and one dam in the job, as front() of an empty vector is
            // undefined.
            PlannedPair pair{
                job.sires.front(), job.dams.front(), mpq_class(job.litter, 100), 0, 0, false, 0};
            // mpq_class does not reduce a fraction built from two numbers, and GMP expects reduced
            // ones. A litter of 4 gives 4/100, here made 1/25; a litter of 3 stays 3/100.
            pair.probability.canonicalize();
            return std::vector<PlannedPair>{pair};
        };
    }
};

class PlannerPaneTest : public ColonyViewFixture {
protected:
    // A window on the register, answered, its planner shown and ranking with the slow run.
    std::unique_ptr<CColonyWindow> Window(std::string_view text, SlowRanking& ranking) {
        auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window->Worker().IsBusy(); }, 10000));
        window->Panes().setCurrentWidget(&window->Planner());
        // Set once the window's own answer is there and before the first Rank. The colony is
        // worked out by the real computation; only the ranking is replaced.
        window->Planner().Worker().SetCompute(ranking.Compute());
        return window;
    }
    std::string Text(int id) const { return resources.String(id); }
    std::string Cli(const QStringList& arguments) {
        QProcess cli;
        // Runs the program from the build tree, so it has to be built before these tests. It is a
        // separate process and sees no more than the file and arguments it is given.
        cli.start(TAMRIK_BINARY_DIR "/bin/tamrik-cli", arguments);
        EXPECT_TRUE(cli.waitForFinished(60000));
        // The streamed part is evaluated only when the check fails, so the error output is read
        // just for the message.
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput().toStdString();
    }
    // The planner's rows as tamrik-cli plan --target --tsv writes them.
    // The planner's rows ranked by diversity as tamrik-cli plan --diversity --tsv writes them.
    static std::string DiversityTable(const QTreeWidget& pairs) {
        // Two lines for each pair, diversity from column 5 and then inbreeding from column 4. The
        // cell's tooltip gives the exact fraction and its text the decimal; the item field stays
        // empty, which makes the two tabs in a row.
        std::string text = "section\tsire\tdam\titem\tfraction\tprobability\n";
        for (int row = 0; row < pairs.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *pairs.topLevelItem(row);
            for (const auto& [section, at] :
                 {std::pair{"diversity", 5}, std::pair{"inbreeding", 4}}) {
                text += std::string(section) + "\t" + item.text(0).toStdString() + "\t" +
                        item.text(1).toStdString() + "\t\t" + item.toolTip(at).toStdString() +
                        "\t" + item.text(at).toStdString() + "\n";
            }
        }
        return text;
    }
    // Four lines for each pair, from columns 2 to 5 in that order. The item field is the colour
    // for the target, the litter size for the litter and empty for the other two: for Black and a
    // litter of 5 the items are "Black", "5", "" and "". The row order is kept, so a comparison
    // with the command's output checks the ranking as well as the figures.
    static std::string Table(const QTreeWidget& pairs, const std::string& colour, int litter) {
        std::string text = "section\tsire\tdam\titem\tfraction\tprobability\n";
        for (int row = 0; row < pairs.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *pairs.topLevelItem(row);
            const std::string pair =
                item.text(0).toStdString() + "\t" + item.text(1).toStdString() + "\t";
            const auto line = [&](const std::string& section, const std::string& what, int at) {
                return section + "\t" + pair + what + "\t" + item.toolTip(at).toStdString() + "\t" +
                       item.text(at).toStdString() + "\n";
            };
            text += line("target", colour, 2) + line("litter", std::to_string(litter), 3) +
                    line("inbreeding", "", 4) + line("diversity", "", 5);
        }
        return text;
    }
};

TEST_F(PlannerPaneTest, RanksThePairsAsThePlanCommandDoesAndCrossesTheFirst) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("pairs.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The command reads the register from disk while the window is given the same text directly,
    // so both work on the same animals.
    file.write(kLivingPairs.data(), static_cast<qint64>(kLivingPairs.size()));
    // Closed before the command runs, as buffered bytes might otherwise not be in the file yet.
    file.close();

    CColonyWindow window(context, Read(kLivingPairs), path, CColonyWindow::DefaultCompute(context));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.Worker().IsBusy(); }, 10000));
    window.Panes().setCurrentWidget(&window.Planner());
    CPlannerPane& planner = window.Planner();
    // Only the living at first, where the register records a status: the sire is dead.
    EXPECT_TRUE(planner.LivingOnly().isChecked());
    // The one left is Y2, whose status is "lebt". Y3 has no sex recorded and is offered neither as
    // sire nor as dam, so unticking the box gives two sires, not three.
    EXPECT_EQ(planner.Sires().count(), 1);
    planner.LivingOnly().setChecked(false);
    EXPECT_EQ(planner.Sires().count(), 2);
    EXPECT_EQ(planner.Dams().count(), 2);
    // Colour and litter both change between the rounds, so a table left over from the first would
    // not match in the second. The litter stays at 3 afterwards, which the command with two
    // targets below relies on.
    for (const auto& [colour, litter] : {std::pair{"Black", 5}, std::pair{"Golden Agouti", 3}}) {
        SCOPED_TRACE(colour);
        planner.Target().setCurrentIndex(planner.Target().findText(colour));
        planner.Litter().setValue(litter);
        ASSERT_TRUE(planner.Rank());
        ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
        EXPECT_EQ(
            Table(planner.Pairs(), colour, litter),
            Cli({"plan", path, "--target", colour, "--litter", QString::number(litter), "--tsv"}));
    }
    // Black or Golden Agouti: ranked by the chance of either, as plan with two targets.
    planner.Target().setCurrentIndex(planner.Target().findText("Black"));
    const QList<QListWidgetItem*> also =
        planner.Also().findItems("Golden Agouti", Qt::MatchExactly);
    ASSERT_EQ(also.size(), 1);
    also.front()->setCheckState(Qt::Checked);
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
    EXPECT_EQ(Table(planner.Pairs(), "Black | Golden Agouti", 3),
              Cli({"plan", path, "--target", "Black", "--target", "Golden Agouti", "--litter", "3",
                   "--tsv"}));
    // Unticked for the rankings to come; the table on show remains that of the last Rank.
    also.front()->setCheckState(Qt::Unchecked);

    // Only the founders are unrelated; brother and sister, father and daughter, mother and
    // son are at 1/4, above 1/8: coloured.
    int coloured = 0;
    for (int row = 0; row < planner.Pairs().topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *planner.Pairs().topLevelItem(row);
        // With unrelated founders, brother and sister share two ancestors, each adding (1/2)^3,
        // together 1/4. A parent with its own young gives (1/2)^2, again 1/4. Of the four pairs
        // only Sire with Dam is at 0.
        const bool kin = item.text(0) != "Sire" || item.text(1) != "Dam";
        EXPECT_EQ(item.toolTip(4), kin ? "1/4" : "0/1");
        EXPECT_EQ(item.foreground(4).color() == QColor(0xb0, 0x00, 0x00), kin);
        coloured += kin ? 1 : 0;
    }
    EXPECT_EQ(coloured, 3);

    // By diversity, of the living only: the sire is dead.
    planner.ByDiversity().setChecked(true);
    EXPECT_FALSE(planner.Target().isEnabled());
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
    // One living sire, Y2, with the two dams makes two pairs; an empty status counts as living.
    // The dead sire is left out although this test unticked LivingOnly above and did not tick it
    // again.
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 2);
    EXPECT_EQ(DiversityTable(planner.Pairs()), Cli({"plan", path, "--diversity", "--tsv"}));
    // Column 2 holds the chance of the target, and a ranking by diversity has no target.
    EXPECT_TRUE(planner.Pairs().topLevelItem(0)->text(2).isEmpty());
    // Ranked by target again, so that the chart and the crossing below belong to such a ranking.
    planner.ByDiversity().setChecked(false);
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));

    // The first pair is selected and its chart shown; Cross these gives the most probable
    // genotypes of the two.
    ASSERT_NE(planner.GetChart(), nullptr);
    EXPECT_FALSE(planner.GetChart()->GetSets().empty());
    QSignalSpy cross(&window, &CColonyWindow::CrossRequested);
    // The button is found by position: it must stay the last push button among the planner's
    // children. One added after it would be clicked instead.
    QTest::mouseClick(planner.findChildren<QPushButton*>().back(), Qt::LeftButton);
    ASSERT_EQ(cross.count(), 1);
    const QTreeWidgetItem& first = *planner.Pairs().topLevelItem(0);
    // The signal's arguments 0 and 1 are in the order of the table's first two columns, so one
    // index serves for both sire and dam.
    for (int parent = 0; parent < 2; ++parent) {
        const std::string table = Cli({"colony", path, first.text(parent), "--tsv"});
        const std::string genotype = CInferenceTable::GenotypeText(
            space, space.Allowing(cross.front().at(parent).value<Genotype>()).front());
        // The first genotype line is the most probable.
        const std::size_t line = table.find("\ngenotype\t");
        ASSERT_NE(line, std::string::npos);
        // Cuts the line from after its newline to the tab that ends the genotype. In
        // "\ngenotype\tSire\t\tX\t" with line at 0, the double tab is at 14, the search for the
        // closing tab starts at 16 and finds it at 17, and 17 - 0 - 1 = 16 characters from
        // position 1 give "genotype\tSire\t\tX".
        EXPECT_EQ(table.substr(line + 1, table.find('\t', table.find("\t\t", line) + 2) - line - 1),
                  "genotype\t" + first.text(parent).toStdString() + "\t\t" + genotype);
    }
}
} // namespace

namespace {
TEST_F(PlannerPaneTest, RanksOffTheGuiThreadSayingSoAndCrossesOnlyAShownResult) {
    SlowRanking ranking;
    const std::unique_ptr<CColonyWindow> window = Window(kPairs, ranking);
    CPlannerPane& planner = window->Planner();
    QPushButton& cross = *planner.findChildren<QPushButton*>().back();
    planner.Litter().setValue(3);
    ASSERT_TRUE(planner.Rank());
    // Rank returns before the run has begun, so the test waits for the run itself before looking
    // at the pane.
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.started == 1; }, 5000));
    EXPECT_TRUE(planner.IsRanking());
    EXPECT_TRUE(planner.Status().IsBusy());
    EXPECT_EQ(planner.Status().GetText().toStdString(), Text(IDS_PLANNER_RANKING));
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 0);
    // There is no pair on show to cross yet.
    EXPECT_FALSE(cross.isEnabled());
    {
        const std::lock_guard lock(ranking.mutex);
        ASSERT_EQ(ranking.threads.size(), 1U);
        EXPECT_NE(ranking.threads.front(), QThread::currentThread());
    }

    ranking.release = true;
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 5000));
    ASSERT_EQ(planner.Pairs().topLevelItemCount(), 1);
    // A litter of 3 comes back as 3/100, so the row is the result of this very job.
    EXPECT_EQ(planner.Pairs().topLevelItem(0)->toolTip(2), "3/100");
    EXPECT_TRUE(planner.Status().isHidden());
    ASSERT_TRUE(cross.isEnabled());
    QSignalSpy crossed(&planner, &CPlannerPane::CrossRequested);
    QTest::mouseClick(&cross, Qt::LeftButton);
    EXPECT_EQ(crossed.count(), 1);
}

TEST_F(PlannerPaneTest, ASecondRankingStopsTheFirstAndOnlyTheSecondIsShown) {
    SlowRanking ranking;
    const std::unique_ptr<CColonyWindow> window = Window(kPairs, ranking);
    CPlannerPane& planner = window->Planner();
    QSignalSpy ranked(&planner.Worker(), &CRankWorker::Ranked);
    planner.Litter().setValue(3);
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.started == 1; }, 5000));
    planner.Litter().setValue(4);
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.started == 2; }, 5000));
    // Checked without a wait: by the time the second run starts, the first must have seen its
    // stop. The worker may not let the two overlap.
    EXPECT_EQ(ranking.stopped, 1);
    EXPECT_TRUE(planner.IsRanking());
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 0);
    ranking.release = true;
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 5000));
    // Gives a late result of the stopped run time to arrive; without it the count of one could be
    // taken too early.
    QTest::qWait(50);
    ASSERT_EQ(ranked.count(), 1);
    ASSERT_EQ(planner.Pairs().topLevelItemCount(), 1);
    // 4/100 reduced, the second job's litter. The first run also returned a pair, and its 3/100
    // would show here if it were let through.
    EXPECT_EQ(planner.Pairs().topLevelItem(0)->toolTip(2), "1/25");
}

TEST_F(PlannerPaneTest, TheTableTakesKeysWhileRankingAndTheRankingOfTheOldAnswerIsDropped) {
    SlowRanking ranking;
    const std::unique_ptr<CColonyWindow> window = Window(kPairs, ranking);
    window->show();
    CPlannerPane& planner = window->Planner();
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.started == 1; }, 5000));

    // Y3 renamed by keys into its id cell's editor.
    QTableView& table = window->Table();
    // Row 4 is Y3, after Sire, Dam, Y1 and Y2, and column 0 is the id. The index is the proxy's,
    // as the table needs it.
    const QModelIndex cell = window->Proxy().mapFromSource(window->Model().index(4, 0));
    table.setCurrentIndex(cell);
    QTest::keyClick(&table, Qt::Key_F2);
    // While a cell is being edited, indexWidget gives its editor. It is null if F2 opened none.
    auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Y9");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's value queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().GetRegister().GetId(4), "Y9");

    // The edit stops the ranking of the answer before it, which is never shown.
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.stopped == 1; }, 5000));
    EXPECT_FALSE(planner.IsRanking());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window->Worker().IsBusy(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 0);
    EXPECT_TRUE(planner.Status().isHidden());
    // The new answer is ranked again when asked, with the new id.
    ranking.release = true;
    // With release already set the new run does not linger in its loop.
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 5000));
    ASSERT_EQ(planner.Pairs().topLevelItemCount(), 1);
}

TEST_F(PlannerPaneTest, ClosingTheWindowWhileRankingStopsTheRankingAndWaitsForIt) {
    SlowRanking ranking;
    std::atomic<bool> ended = false;
    // The window is to delete itself on close, so the unique_ptr gives it up and the attribute
    // that Window() cleared is set again.
    auto* window = Window(kPairs, ranking).release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    const CRankWorker::Compute slow = ranking.Compute();
    // A run slow to see its stop: the window may not be gone before it has ended.
    window->Planner().Worker().SetCompute(
        [&slow, &ended](const RankJob& job, const std::atomic<bool>& stop) {
            std::vector<PlannedPair> pairs = slow(job, stop);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Set at the very end of the run, 100 ms after it saw the stop. A window that did not
            // wait would be gone while this is still false.
            ended = true;
            return pairs;
        });
    window->show();
    ASSERT_TRUE(window->Planner().Rank());
    ASSERT_TRUE(QTest::qWaitFor([&ranking] { return ranking.started == 1; }, 5000));
    // QPointer turns null when the window is destroyed, so its end can be watched without touching
    // a dangling pointer.
    const QPointer<CColonyWindow> alive(window);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); }, 5000));
    EXPECT_TRUE(ended);
    // release was never set, so the close itself must have stopped the run.
    EXPECT_EQ(ranking.stopped, 1);
}

TEST_F(PlannerPaneTest, MoreThanFourHundredPairsAreRefusedAndAFailedRankingIsSaid) {
    // 21 sires and 20 dams, unrelated: 420 pairs.
    std::string text = "id,sex,colour,sire,dam\n";
    // Animals 0 to 20 become the sires S0 to S20 and 21 to 40 the dams D21 to D40; the number runs
    // on, so no id occurs twice.
    for (int animal = 0; animal < 41; ++animal) {
        text += (animal < 21 ? "S" : "D") + std::to_string(animal) +
                (animal < 21 ? ",m,Black,,\n" : ",f,Black,,\n");
    }
    SlowRanking ranking;
    const std::unique_ptr<CColonyWindow> window = Window(text, ranking);
    CPlannerPane& planner = window->Planner();
    ASSERT_EQ(planner.Sires().count(), 21);
    // Refused at once: Rank answers false, and the reason is in the status line with both numbers,
    // 420 and 400.
    EXPECT_FALSE(planner.Rank());
    EXPECT_FALSE(planner.IsRanking());
    EXPECT_FALSE(planner.Status().IsBusy());
    EXPECT_EQ(planner.Status().GetText(),
              QString::fromStdString(Text(IDS_PLANNER_TOO_MANY)).arg(420).arg(400))
        << planner.Status().GetText().toStdString();
    // Time for a run started in spite of the refusal to show itself in the counter.
    QTest::qWait(20);
    EXPECT_EQ(ranking.started, 0);

    // 400 are ranked; a fault of the run is said, and the next ranking runs.
    planner.Sires().item(0)->setCheckState(Qt::Unchecked);
    // The exception is thrown on the worker's thread and has to be turned into a message there; it
    // may neither end the program nor leave the pane ranking.
    ranking.fail = true;
    ranking.release = true;
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 5000));
    EXPECT_FALSE(planner.Status().IsBusy());
    EXPECT_EQ(planner.Status().GetText().toStdString(), Text(IDS_PLANNER_FAILED));
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 0);
    ranking.fail = false;
    ASSERT_TRUE(planner.Rank());
    ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 5000));
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 1);
    // S0 is unticked, so the job's first sire is S1.
    EXPECT_EQ(planner.Pairs().topLevelItem(0)->text(0), "S1");
}
} // namespace
