/*
 * Runs the register window as a whole: the table with its editors, the inference behind it, the
 * detail pane, saving, filtering and the pedigree picture. An edit goes through the proxy into the
 * model, which sets the worker going with the new pedigree; until its answer is in, the pane keeps
 * the last one and marks it stale. Tests therefore wait for the worker before they read the pane,
 * and some hand in a computation of their own to hold it back or make it fail. Whether a file is
 * taken for a register at all is tested without a window.
 */
#include "colonyview/colonydocument.h"
#include "colonyview/colonywindow.h"
#include "colonyview/colonywindows.h"
#include "colonyview/detailpane.h"
#include "colonyview/pedigreepicture.h"
#include "colonyview/registermessages.h"
#include "colonyview/showntext.h"
#include "colonyviewfixture.h"
#include "pedigree/colonyinference.h"
#include "pedigree/colonytable.h"
#include "register/registertext.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <chrono>
#include <future>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace {
class ColonyWindowTest : public ColonyViewFixture {
protected:
    // An empty compute stands for the default one. The window is not shown; tests that open
    // editors or send clicks do that themselves.
    std::unique_ptr<CColonyWindow> Window(std::string_view text,
                                          CColonyWorker::Compute compute = {}) {
        auto window = std::make_unique<CColonyWindow>(
            context, Read(text), QString(),
            compute ? std::move(compute) : CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // Runs the event loop while it waits, so that the worker's answer can be delivered, and
    // returns false after ten seconds.
    static bool WaitForAnswer(CColonyWindow& window) {
        return QTest::qWaitFor([&window] { return !window.Worker().IsBusy(); }, 10000);
    }
    // Takes the animal's row in the model; sorting or a filter may have put it elsewhere in the
    // table, hence the mapping. The pane follows the table's current row.
    static void Select(CColonyWindow& window, int animal) {
        window.Table().setCurrentIndex(
            window.Proxy().mapFromSource(window.Model().index(animal, 0)));
    }
    // The pane's rows as the table of tamrik-cli colony --tsv writes them.
    static std::string PaneTable(const CDetailPane& pane, const std::string& id) {
        std::string text;
        for (int row = 0; row < pane.Pairs().topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *pane.Pairs().topLevelItem(row);
            // The fraction is not in a column of its own: it is the tip of the row's first column.
            text += "pair\t" + id + "\t" + item.text(0).toStdString() + "\t" +
                    item.text(1).toStdString() + "\t" + item.toolTip(0).toStdString() + "\t" +
                    item.text(3).toStdString() + "\n";
        }
        for (int row = 0; row < pane.Genotypes().topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *pane.Genotypes().topLevelItem(row);
            // Both kinds of line have six fields. A genotype line leaves the third one empty.
            text += "genotype\t" + id + "\t\t" + item.text(0).toStdString() + "\t" +
                    item.toolTip(0).toStdString() + "\t" + item.text(1).toStdString() + "\n";
        }
        return text;
    }
};

TEST_F(ColonyWindowTest, TheDetailPaneShowsWhatTheColonyTableSaysOfTheAnimal) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    ASSERT_TRUE(WaitForAnswer(*window));
    // A founder, the Black young, and a young without sex or colour. No wait follows the
    // selection, as the answer already in serves whichever animal is selected.
    for (const int animal : {0, 2, 4}) {
        Select(*window, animal);
        const CRegister& colony = window->Model().GetRegister();
        // Computed here a second time from the same pedigree, so the pane is measured against the
        // inference itself and not against its own figures.
        const CColonyInference inference(space, colours, colony.GetPedigree());
        const std::vector<int> one{animal};
        // The pane lists the most probable genotypes only: the table's first lines.
        std::istringstream table(CColonyTable::Write(inference, colony, one));
        std::string expected;
        std::string line;
        // Drops the heading line, which the pane has no counterpart for.
        std::getline(table, line);
        int genotypes = 0;
        while (std::getline(table, line)) {
            // The count rises on genotype lines only, and the loop ends at the first one too many.
            // This relies on the pair lines standing before the genotypes, since nothing after the
            // break is read.
            if (line.starts_with("genotype") && ++genotypes > CDetailPane::kShownGenotypes) {
                break;
            }
            expected += line + "\n";
        }
        EXPECT_EQ(PaneTable(window->Detail(), colony.GetId(animal)), expected);
        EXPECT_FALSE(window->Detail().IsStale());
    }
}

TEST_F(ColonyWindowTest, ARegisterTooHardForTheExactAnswerIsShownApproximateAndSaysSo) {
    // Nine sires each mated with nine dams, a few young Black: one knot.
    std::string text = "id,sex,colour,sire,dam\n";
    // Founders take the rows 0 to 17, sire and dam in turn, so animal 0 is M0.
    for (int animal = 0; animal < 9; ++animal) {
        text += "M" + std::to_string(animal) + ",m,,,\nF" + std::to_string(animal) + ",f,,,\n";
    }
    for (int sire = 0; sire < 9; ++sire) {
        for (int dam = 0; dam < 9; ++dam) {
            // Gives records such as "Y04,,Black,M0,F4". Of the 81 young, the 21 whose two numbers
            // add up to a multiple of four are Black.
            text += "Y" + std::to_string(sire) + std::to_string(dam) + ",," +
                    ((sire + dam) % 4 == 0 ? "Black" : "") + ",M" + std::to_string(sire) + ",F" +
                    std::to_string(dam) + "\n";
        }
    }
    auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                  CColonyWindow::ProgressCompute(context));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(WaitForAnswer(*window));
    Select(*window, 0);
    const CDetailPane& pane = window->Detail();
    // Compares just the words before the "%1", because what is filled in there depends on the run.
    EXPECT_TRUE(pane.Status().text().startsWith(
        QString::fromStdString(resources.String(33363)).section("%1", 0, 0)));
    const QString approximate = QString::fromStdString(resources.String(33365));
    int marked = 0;
    for (int row = 0; row < pane.Pairs().topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *pane.Pairs().topLevelItem(row);
        if (item.text(3).endsWith(" " + approximate)) {
            ++marked;
            // No fraction for an approximate figure: its tip says why.
            EXPECT_EQ(item.toolTip(0).toStdString(), resources.String(33362));
        } else {
            EXPECT_TRUE(item.toolTip(0).contains('/')) << item.toolTip(0).toStdString();
        }
    }
    // Exact and approximate figures must both occur among the pairs, or one branch of the loop
    // would have tested nothing.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, pane.Pairs().topLevelItemCount());
    EXPECT_TRUE(pane.Genotypes().topLevelItem(0)->text(1).endsWith(" " + approximate));
}

TEST_F(ColonyWindowTest, TheBusyBarFillsWithTheShareOfTheWorkDone) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    ASSERT_TRUE(WaitForAnswer(*window));
    CDetailPane& pane = window->Detail();
    // Called by hand once the worker is idle, so that no progress of a real run mixes in.
    pane.SetBusy();
    EXPECT_EQ(pane.BusyBar().maximum(), 0); // none told yet: a bar that only says busy
    pane.SetProgress(400);
    // Progress is told in thousandths: 400 fills two fifths of the bar.
    EXPECT_EQ(pane.BusyBar().maximum(), 1000);
    EXPECT_EQ(pane.BusyBar().value(), 400);
}

TEST_F(ColonyWindowTest, WhileTheInferenceRunsThePaneIsBusyAndTheTableEditable) {
    // Atomic, because the computation reads it while this thread writes it. Declared before the
    // window, so that it is destroyed after the window whose computation refers to it.
    std::atomic<bool> release = false;
    const std::unique_ptr<CColonyWindow> window =
        Window(kFamily, [this, &release](const Pedigree& pedigree, const std::atomic<bool>& stop) {
            // Watching stop as well lets a computation that is no longer wanted end while release
            // is still false; otherwise a failed assertion could leave it waiting for good.
            while (!release && !stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The inference gets the same flag, so that it can be stopped after the loop too.
            return std::make_shared<const CColonyInference>(space, colours, pedigree, &stop);
        });
    // Lets the first answer through, which the pane needs if it is to have something to keep.
    release = true;
    ASSERT_TRUE(WaitForAnswer(*window));
    Select(*window, 0);
    // Has to be reset before the edit, for the edit starts the next computation.
    release = false;
    const QModelIndex cell = Cell(window->Model(), 4, CRegister::ColumnColour);
    ASSERT_TRUE(window->Model().setData(cell, "Black", Qt::EditRole));
    EXPECT_TRUE(window->Worker().IsBusy());
    EXPECT_EQ(window->Detail().Status().text().toStdString(), resources.String(33111));
    // The last answer stays, greyed, while the table takes more edits.
    EXPECT_TRUE(window->Detail().IsStale());
    EXPECT_GT(window->Detail().Pairs().topLevelItemCount(), 0);
    // A second edit while the first one's computation is held: it must be taken at once, and the
    // answer awaited below is for both.
    ASSERT_TRUE(
        window->Model().setData(Cell(window->Model(), 4, CRegister::ColumnSex), "m", Qt::EditRole));
    release = true;
    ASSERT_TRUE(WaitForAnswer(*window));
    EXPECT_FALSE(window->Detail().IsStale());
}

TEST_F(ColonyWindowTest, AnImpossibleRegisterIsToldWithItsAnimalAndTheLastAnswerKept) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    ASSERT_TRUE(WaitForAnswer(*window));
    Select(*window, 0);
    // Remembered so as to show below that the old rows were neither cleared nor replaced.
    const int pairs = window->Detail().Pairs().topLevelItemCount();
    // Two wild-coloured parents cannot have a Pink Eyed White and a Black young with these
    // genotypes recorded.
    ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 0, CRegister::ColumnGenotype),
                                        "AA CC EE GG PP", Qt::EditRole));
    // The model accepts both genotypes, as each agrees with the colour beside it. Only the
    // inference over the pedigree finds that parents with AA cannot have the Black Y1.
    ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 1, CRegister::ColumnGenotype),
                                        "AA CC EE GG PP", Qt::EditRole));
    ASSERT_TRUE(WaitForAnswer(*window));
    const QString status = window->Detail().Status().text();
    EXPECT_TRUE(status.contains("Y1")) << status.toStdString();
    EXPECT_TRUE(status.contains("4")) << status.toStdString();
    EXPECT_TRUE(window->Detail().IsStale());
    EXPECT_EQ(window->Detail().Pairs().topLevelItemCount(), pairs);
}

TEST_F(ColonyWindowTest, AFaultInTheInferenceLosesNothingTyped) {
    const std::unique_ptr<CColonyWindow> window = Window(
        kFamily,
        [](const Pedigree&, const std::atomic<bool>&) -> std::shared_ptr<const CColonyInference> {
            // An exception that left the function of a thread would end the program, so it must be
            // caught and turned into a message.
            throw std::bad_alloc();
        });
    ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 4, CRegister::ColumnColour), "Black",
                                        Qt::EditRole));
    // The worker must stop being busy after a fault as well, or this wait would run out.
    ASSERT_TRUE(WaitForAnswer(*window));
    EXPECT_EQ(window->Detail().Status().text().toStdString(), resources.String(33114));
    const QTemporaryDir folder;
    const QString path = folder.filePath("kept.csv");
    QString error;
    ASSERT_TRUE(window->Document().SaveTo(path, error));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The last record carries the colour typed before the fault, with the file's own line end.
    EXPECT_TRUE(saved.readAll().endsWith("Y3,,Black,Sire,Dam,\r\n"));
}

// Saving onto a FIFO would hold every window until something read it: it is refused at once
// and the edits stay unsaved.
TEST_F(ColonyWindowTest, SaveAsOntoAFifoIsRefusedAtOnce) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 4, CRegister::ColumnColour), "Black",
                                        Qt::EditRole));
    const QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe.csv");
    // Mode 0600 lets the thread below open the pipe for reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Should the save wait for a reader, one comes after two seconds.
    std::promise<void> returned;
    // Opening a FIFO for writing blocks until someone opens it for reading. This thread is that
    // someone, so a save that does wait makes the test fail instead of hang.
    std::thread reader([&fifo, done = returned.get_future()] {
        if (done.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
            QFile drained(fifo);
            if (drained.open(QIODevice::ReadOnly)) {
                drained.readAll();
            }
        }
    });
    const auto start = std::chrono::steady_clock::now();
    QString error;
    const bool saved = window->Document().SaveTo(fifo, error);
    // Told before the join, which would otherwise last the full two seconds. The checks come after
    // it, as leaving the test with the thread unjoined would end the program.
    returned.set_value();
    reader.join();
    EXPECT_FALSE(saved);
    // One second is well short of the reader's two, so a save that got through only with its help
    // is caught here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();
    EXPECT_TRUE(window->Document().IsModified());
    // A refused path is not taken over as the document's own.
    EXPECT_TRUE(window->Document().GetPath().isEmpty());
    struct stat kept {};
    // The pipe must still be a pipe: a save that wrote a new file and moved it into place would
    // have replaced it.
    EXPECT_TRUE(::stat(QFile::encodeName(fifo).constData(), &kept) == 0 && S_ISFIFO(kept.st_mode));
}

TEST_F(ColonyWindowTest, TheEditorsOfferColoursSortedAndOnlyPossibleParents) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    window->show();
    QTableView& table = window->Table();
    // Opens the editor of an animal's cell and returns its combo box, or null if there is none.
    // The box belongs to the view and goes when the editor closes.
    const auto editorOf = [&](int animal, CRegister::Column kind) {
        const QModelIndex cell = window->Proxy().mapFromSource(Cell(window->Model(), animal, kind));
        table.setCurrentIndex(cell);
        table.edit(cell);
        auto* combo = qobject_cast<QComboBox*>(table.indexWidget(cell));
        EXPECT_NE(combo, nullptr);
        return combo;
    };
    QComboBox* sires = editorOf(1, CRegister::ColumnSire);
    ASSERT_NE(sires, nullptr);
    QStringList offered;
    for (int item = 0; item < sires->count(); ++item) {
        offered.push_back(sires->itemText(item));
    }
    // Not Dam herself, not her young, no female.
    EXPECT_EQ(offered, (QStringList{"", "Sire"}));
    QTest::keyClick(sires, Qt::Key_Escape);

    QComboBox* colour = editorOf(4, CRegister::ColumnColour);
    ASSERT_NE(colour, nullptr);
    EXPECT_GT(colour->count(), 40);
    // Begins by comparing entries 1 and 2, which leaves entry 0 out of the order.
    for (int item = 2; item < colour->count(); ++item) {
        EXPECT_LE(colour->itemText(item - 1).compare(colour->itemText(item), Qt::CaseInsensitive),
                  0);
    }
    EXPECT_FALSE(colour->itemIcon(1).isNull());
    // A prefix that names one colour is completed to it.
    QTest::keyClicks(colour->lineEdit(), "Slat");
    EXPECT_EQ(colour->currentText(), "Slate");
    QTest::keyClick(colour, Qt::Key_Return);
    // The view commits the editor's value queued.
    QCoreApplication::processEvents();
    // Row 4 is Y3, and colour is the file's column 2.
    EXPECT_EQ(window->Model().GetRegister().GetField(4, 2), "Slate");

    // The status in the set's words, written into a column the file gains.
    const int statusColumn = CColonyModel::KindColumn(CRegister::ColumnStatus);
    EXPECT_EQ(window->Model().headerData(statusColumn, Qt::Horizontal, Qt::DisplayRole), "Status");
    QComboBox* status = editorOf(2, CRegister::ColumnStatus);
    ASSERT_NE(status, nullptr);
    QStringList words;
    for (int item = 0; item < status->count(); ++item) {
        words.push_back(status->itemText(item));
    }
    // The words are German because they come from the resource set, not from the output language.
    EXPECT_EQ(words, (QStringList{"lebt", "tot", "verkauft", "abgegeben"}));
    // No status is recorded for Y1, and the editor starts at the first word, the one for living
    // animals.
    EXPECT_EQ(status->currentIndex(), 0);
    status->setCurrentIndex(1);
    QTest::keyClick(status, Qt::Key_Return);
    QCoreApplication::processEvents();
    const CRegister& edited = window->Model().GetRegister();
    EXPECT_FALSE(edited.IsAlive(2));
    // The file had no status column before this edit, so its place is looked up and not assumed.
    EXPECT_EQ(edited.GetField(2, edited.FindColumn(CRegister::ColumnStatus)), "tot");
    // Dam has no status in the new column and counts as alive.
    EXPECT_TRUE(edited.IsAlive(1));
}

TEST_F(ColonyWindowTest, ARefusedCellOpensAgainWithWhatWasTypedUntilEscape) {
    struct Case {
        CRegister::Column kind;
        const char* typed;
        RegisterProblem problem;
    };
    const Case cases[] = {
        {CRegister::ColumnColour, "Blak", RegisterProblem::UnknownColourNear},
        {CRegister::ColumnSire, "Nobody", RegisterProblem::SireMissing},
        {CRegister::ColumnDam, "Y2", RegisterProblem::DamMale},
        {CRegister::ColumnGenotype, "AA CC EE GG PP", RegisterProblem::ColourGenotype},
    };
    // One window serves the four cases in turn, so each must leave neither a refusal nor an open
    // editor behind.
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    window->show();
    // Activated later, the window would hide the tool tip.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableView& table = window->Table();
    const CColonyModel& model = window->Model();
    // Finds the text field of whichever editor is open, in a combo box or by itself, or null. It
    // is asked anew each time, because a refused editor is replaced by a new one and an older
    // pointer may no longer be good.
    const auto field = [&table](const QModelIndex& cell) {
        QWidget* editor = table.indexWidget(cell);
        auto* combo = qobject_cast<QComboBox*>(editor);
        return combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        const QModelIndex source = Cell(model, 2, test.kind);
        const QString before = model.data(source, Qt::DisplayRole).toString();
        const QModelIndex cell = window->Proxy().mapFromSource(source);
        table.setCurrentIndex(cell);
        table.edit(cell);
        QLineEdit* typing = field(cell);
        ASSERT_NE(typing, nullptr);
        // Typing then replaces the old value and is not added to it.
        typing->selectAll();
        QTest::keyClicks(typing, test.typed);
        QTest::keyClick(typing, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The typed text alone proves nothing, since the first editor holds it too until it
            // closes; the recorded refusal shows that the commit has happened.
            return model.GetRefusal().cell.isValid() && field(cell) != nullptr &&
                   field(cell)->text() == test.typed;
        }));
        EXPECT_EQ(model.GetRegister().Write(), kFamily);
        const CColonyModel::Refusal& refusal = model.GetRefusal();
        EXPECT_EQ(refusal.error.problem, test.problem);
        // In the set's words, not the English of the command line.
        const QString reason = QString::fromStdString(CRegisterText::Fill(
            resources.String(CRegisterMessages::StringOf(static_cast<int>(test.problem))),
            refusal.error.args));
        // Makes sure the set's words differ from the English reason, or the comparisons below
        // could not tell which one was used.
        EXPECT_NE(reason.toStdString(), refusal.error.reason);
        const QString told =
            QString::fromStdString(resources.String(IDS_COLONY_REFUSED)).arg(reason);
        EXPECT_EQ(window->statusBar()->currentMessage(), told);
        // The tip is compared after CShownText::Tip, which prepares the message for showing; the
        // status bar takes it as it is.
        EXPECT_EQ(QToolTip::text(), CShownText::Tip(told));
        // The cell's own tip holds the bare reason, without the sentence that the window puts
        // around it.
        EXPECT_EQ(model.data(source, Qt::ToolTipRole).toString(), reason);
        EXPECT_FALSE(field(cell)->styleSheet().isEmpty());

        QTest::keyClick(field(cell), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table.indexWidget(cell) == nullptr; }));
        // Escape drops the refusal together with the typed text, so the cell opens next with the
        // value it had before.
        EXPECT_FALSE(model.GetRefusal().cell.isValid());
        EXPECT_TRUE(model.data(source, Qt::ToolTipRole).isNull());
        EXPECT_EQ(model.data(source, Qt::DisplayRole).toString(), before);
        table.edit(cell);
        ASSERT_NE(field(cell), nullptr);
        EXPECT_EQ(field(cell)->text(), before);
        QTest::keyClick(field(cell), Qt::Key_Escape);
    }
    EXPECT_EQ(model.GetRegister().Write(), kFamily);
}

TEST_F(ColonyWindowTest, SortsAndFiltersByAnyColumn) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    window->Filter().setText("agouti");
    // Upper and lower case do not matter: "agouti" finds the Golden Agouti of Sire, Dam and Y2.
    EXPECT_EQ(window->Proxy().rowCount(), 3);
    // The filter must go first, as row 4 below exists only with the five animals shown.
    window->Filter().clear();
    window->Table().sortByColumn(CColonyModel::KindColumn(CRegister::ColumnId),
                                 Qt::DescendingOrder);
    EXPECT_EQ(window->Proxy().index(0, 0).data().toString(), "Y3");
    EXPECT_EQ(window->Proxy().index(4, 0).data().toString(), "Dam");
}
} // namespace

namespace {
TEST(ColonyWindows, TellsARegisterByItsHeaderAndNeverOpensAFifo) {
    const QTemporaryDir folder;
    // The file is closed when the lambda returns, so its content is on disk before IsRegister
    // opens it.
    const auto write = [&folder](const char* name, const char* text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    // Neither the order of the headings nor their case matters, and a semicolon may separate them.
    EXPECT_TRUE(CColonyWindows::IsRegister(write("colony.csv", "Sex;ID\nA;m\n")));
    EXPECT_FALSE(CColonyWindows::IsRegister(write("listing.txt", "Velmora\r\n")));
    // Files meant as registers, to be read or refused as such, never shown as text.
    EXPECT_TRUE(CColonyWindows::IsRegister(write("export", "id;sex;\"Name, Rufname\"\r\n")));
    // A German export with umlauts, under a name of no register: its headings tell it.
    EXPECT_TRUE(CColonyWindows::IsRegister(
        write("zucht.txt", "Name;Geschlecht;Farbe;Vater;Mutter\nZüchterin;w;Schwarz;;\n")));
    // The ending .csv decides here, in capitals too, although no id is among the headings. The
    // same text as notes.txt is turned down below.
    EXPECT_TRUE(CColonyWindows::IsRegister(write("no id.CSV", "notes,sex\na,m\n")));
    // A lone carriage return ends a line, so the "id" in the third line is no heading.
    EXPECT_FALSE(CColonyWindows::IsRegister(write("old", "notes,sex\rx,m\rid\r")));
    // Here the heading ends at the first carriage return; read on to a line feed, its last field
    // would be "id", a carriage return and "x".
    EXPECT_TRUE(CColonyWindows::IsRegister(write("cr only", "sex,id\rx,m\r")));
    EXPECT_FALSE(CColonyWindows::IsRegister(write("notes.txt", "notes,sex\na,m\n")));
    EXPECT_FALSE(CColonyWindows::IsRegister(folder.path()));
    // Opening it would wait for a writer that never comes.
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(CColonyWindows::IsRegister(fifo));
}
} // namespace

namespace {
TEST_F(ColonyWindowTest, ThePedigreeShowsThreeGenerationsAndTheYoungAndSelectsByClick) {
    // G1..G4 grandparents, S and D parents, A the animal, Y1 and Y2 its young with M.
    const std::unique_ptr<CColonyWindow> window = Window("id,sex,sire,dam\n"
                                                         "G1,m,,\nG2,f,,\nG3,m,,\nG4,f,,\n"
                                                         "S,m,G1,G2\nD,f,G3,G4\nA,m,S,D\nM,f,,\n"
                                                         "Y1,,A,M\nY2,f,A,M\n");
    window->show();
    // Rows count from 0 in file order: G1 to G4 are 0 to 3, S and D 4 and 5, A 6.
    Select(*window, 6);
    const CPedigreePicture& picture = window->Detail().Pedigree();
    std::vector<std::string> shown;
    for (const CPedigreePicture::Box& box : picture.Boxes()) {
        // A negative animal marks the box of an ancestor that is not recorded.
        shown.push_back(box.animal < 0 ? "" : window->Model().GetRegister().GetId(box.animal));
    }
    // The animal, its parents, their parents, and eight unrecorded great-grandparents; then
    // the young.
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "S", "D", "G1", "G2", "G3", "G4", "", "", "",
                                               "", "", "", "", "", "Y1", "Y2"}));
    // Box 1 is the sire. Ancestors lie to the left of the animal and young to the right; the first
    // young is box 15, after 1 + 2 + 4 + 8 boxes.
    const CPedigreePicture::Box& sire = picture.Boxes()[1];
    EXPECT_LT(sire.place.right(), picture.Boxes()[0].place.left());
    EXPECT_GT(picture.Boxes()[15].place.left(), picture.Boxes()[0].place.right());
    // No two boxes overlap, and all lie within the picture as the pane places it.
    for (std::size_t i = 0; i < picture.Boxes().size(); ++i) {
        EXPECT_TRUE(QRectF(picture.rect()).contains(picture.Boxes()[i].place));
        // Starting at i + 1 takes each pair once and never compares a box with itself.
        for (std::size_t j = i + 1; j < picture.Boxes().size(); ++j) {
            EXPECT_FALSE(picture.Boxes()[i].place.intersects(picture.Boxes()[j].place)) << i << j;
        }
    }
    // Box 3 is G1, the sire's sire, who is animal 0.
    QTest::mouseClick(&window->Detail().Pedigree(), Qt::LeftButton, {},
                      picture.Boxes()[3].place.center().toPoint());
    EXPECT_EQ(window->Proxy().mapToSource(window->Table().currentIndex()).row(), 0);
    // The click moved the table's current row, and the picture was then drawn anew around G1.
    EXPECT_EQ(picture.Boxes()[0].animal, 0);
}
} // namespace
