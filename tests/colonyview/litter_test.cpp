/*
 * Drives the commands that add a litter or a column through their real dialogs, and checks the
 * outcome as the text the register would write. WithDialog runs a command on the window while a
 * CModalDriver fills in the dialog, so the expectations about the dialog run inside the command
 * and those about the register after it. Comparing the whole text also shows what must stay as it
 * was: the existing rows, the separator and the line ends. Undo and redo are checked against the
 * same text.
 */
#include "../app/modaldriver.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyview/entrycommands.h"
#include "colonyview/entrystrings.h"
#include "colonyview/litterdialog.h"
#include "colonyviewfixture.h"

#include <QComboBox>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {
class LitterTest : public ColonyViewFixture {
protected:
    std::unique_ptr<CColonyWindow> Window(std::string_view text) {
        auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // The animals are given by their row in the register, but the table shows the proxy, so each
    // index is mapped before it is selected.
    static void SelectRows(CColonyWindow& window, std::initializer_list<int> animals) {
        QItemSelectionModel& selection = *window.Table().selectionModel();
        selection.clearSelection();
        for (const int animal : animals) {
            selection.select(window.Proxy().mapFromSource(window.Model().index(animal, 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Column 1 holds the sex and column 2 the colour. Column 0 is a plain item holding the id,
    // which Ids reads instead.
    static QComboBox& CellBox(CLitterDialog& dialog, int row, int column) {
        return *qobject_cast<QComboBox*>(dialog.Young().cellWidget(row, column));
    }
    static QStringList Ids(const CLitterDialog& dialog) {
        QStringList ids;
        for (int row = 0; row < dialog.Young().rowCount(); ++row) {
            ids.push_back(dialog.Young().item(row, 0)->text());
        }
        return ids;
    }
    // Runs the command while the driver works the dialog it opens.
    static void WithDialog(CColonyWindow& window, int command,
                           const std::function<void(QDialog&)>& work) {
        // The command returns only after its dialog has closed, so the driver is set up first.
        // Without this flag a command that opened no dialog would pass, as the expectations inside
        // work would never run.
        bool seen = false;
        CModalDriver driver([&](QDialog& modal, const CModalDriver::Seen&) {
            seen = true;
            work(modal);
        });
        window.Execute(command);
        EXPECT_TRUE(seen);
    }
};

TEST_F(LitterTest, ALitterOfThePairSelectedIsAddedInOneUndoStep) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    SelectRows(*window, {1, 0});
    WithDialog(*window, ID_COLONY_ADD_LITTER, [&](QDialog& modal) {
        auto& dialog = dynamic_cast<CLitterDialog&>(modal);
        EXPECT_EQ(dialog.Sire().currentText(), "Sire");
        EXPECT_EQ(dialog.Dam().currentText(), "Dam");
        // Only males and animals of unknown sex may be the sire.
        EXPECT_EQ(dialog.Sire().findText("Dam"), -1);
        EXPECT_NE(dialog.Sire().findText("Y3"), -1);
        EXPECT_EQ(dialog.Count().value(), CLitterDialog::kDefaultYoung);
        dialog.Count().setValue(3);
        EXPECT_EQ(Ids(dialog), QStringList({"Dam-1", "Dam-2", "Dam-3"}));
        // An id typed over stays as typed while the rest follow the dam.
        dialog.Young().item(1, 0)->setText("Y1");
        dialog.Dam().setCurrentText("Y1");
        // The numbers count the generated ids and not the rows: the typed Y1 takes none, so the
        // third young moves from Dam-3 to Y1-2.
        EXPECT_EQ(Ids(dialog), QStringList({"Y1-1", "Y1", "Y1-2"}));
        dialog.Dam().setCurrentText("Dam");
        // A shared field sets one value for the whole litter, here in the register's sixth column.
        // The id in column 0 differs for each young and so has no such field.
        ASSERT_NE(dialog.Shared(5), nullptr);
        EXPECT_EQ(dialog.Shared(0), nullptr);
        dialog.Shared(5)->setText("litter A");
        CellBox(dialog, 0, 1).setCurrentText("f");
        CellBox(dialog, 0, 2).setCurrentText("Black");
        CellBox(dialog, 2, 1).setCurrentText("m");
        // An id the register has already: refused whole, told with the young's number.
        dialog.accept();
        EXPECT_FALSE(dialog.Reason().isHidden());
        // The first place takes the number of the young, 2 for the second row. The second is
        // filled with nothing, so the comparison ends where the reason begins.
        EXPECT_TRUE(dialog.Reason().text().startsWith(
            QString::fromStdString(resources.String(IDS_LITTER_REFUSED)).arg(2).arg(QString())))
            << dialog.Reason().text().toStdString();
        // The first and third young were valid, but one refused id keeps the whole litter out. The
        // dialog stays open for the correction.
        EXPECT_EQ(window->Model().GetRegister().Write(), kFamily);
        dialog.Young().item(1, 0)->setText("Tiny");
        dialog.accept();
    });
    // The values left empty stay empty, and the shared text stands in every new row. With Tiny
    // typed in the second row the generated ids are Dam-1 and Dam-2.
    const std::string added = std::string(kFamily) + "Dam-1,f,Black,Sire,Dam,litter A\r\n" +
                              "Tiny,,,Sire,Dam,litter A\r\n" + "Dam-2,m,,Sire,Dam,litter A\r\n";
    EXPECT_EQ(window->Model().GetRegister().Write(), added);
    // The first young added becomes the current row. The table's index belongs to the proxy and is
    // mapped back before the register is asked.
    EXPECT_EQ(window->Model().GetRegister().GetId(
                  window->Proxy().mapToSource(window->Table().currentIndex()).row()),
              "Dam-1");
    // One step must take back all three rows, and one redo must restore them exactly.
    window->Execute(ID_COLONY_UNDO);
    EXPECT_EQ(window->Model().GetRegister().Write(), kFamily);
    window->Execute(ID_COLONY_REDO);
    EXPECT_EQ(window->Model().GetRegister().Write(), added);
}

TEST_F(LitterTest, TheLitterWritesTheSexesAsTheRegisterDoesAndGainsTheColumnsItNeeds) {
    // The register writes females as w, in one case as W, separates with semicolons and has no
    // parent columns. B-1 is taken already, so the ids for B's young start at B-2.
    const std::unique_ptr<CColonyWindow> window = Window("id;sex\nA;m\nB;w\nB-1;W\nC;m\nD;w\n");
    SelectRows(*window, {1});
    WithDialog(*window, ID_COLONY_ADD_LITTER, [&](QDialog& modal) {
        auto& dialog = dynamic_cast<CLitterDialog&>(modal);
        EXPECT_EQ(dialog.Sire().currentText(), "");
        EXPECT_EQ(dialog.Dam().currentText(), "B");
        dialog.Count().setValue(2);
        EXPECT_EQ(Ids(dialog), QStringList({"B-2", "B-3"}));
        QComboBox& sex = CellBox(dialog, 0, 1);
        // The choices are an empty one, m and w. The spelling W is not offered as a sex of its
        // own.
        EXPECT_EQ(sex.count(), 3);
        EXPECT_EQ(sex.itemText(2), "w");
        sex.setCurrentIndex(2);
        CellBox(dialog, 1, 1).setCurrentIndex(1);
        dialog.Sire().setCurrentText("A");
        dialog.accept();
    });
    // The header gains sire and dam because the litter fills them, but no colour, which was not
    // chosen. The old rows are not padded for the new columns.
    EXPECT_EQ(window->Model().GetRegister().Write(),
              "id;sex;sire;dam\nA;m\nB;w\nB-1;W\nC;m\nD;w\nB-2;w;A;B\nB-3;m;A;B\n");
}

TEST_F(LitterTest, AColumnIsAddedUnderANameTheTableHasNotAndTakenBackByUndo) {
    auto window = std::make_unique<CColonyWindow>(context, CRegister(colours, space), QString(),
                                                  CColonyWindow::DefaultCompute(context));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const CEntryCommands commands(*window, context, window->Model());
    const QString empty = QString::fromStdString(resources.String(IDS_COLUMN_EMPTY));
    const QString taken = QString::fromStdString(resources.String(IDS_COLUMN_TAKEN));
    // The table's own titles, the names the register reads and the file's columns are taken.
    const std::pair<const char*, QString> names[] = {{" ", empty},
                                                     {"Farbe", taken.arg("Farbe")},
                                                     {" Status ", taken.arg("Status")},
                                                     {"Mutter", taken.arg("Mutter")},
                                                     {"Kennung", taken.arg("Kennung")},
                                                     {"born", {}}};
    for (const auto& [name, reason] : names) {
        EXPECT_EQ(commands.CheckColumnName(name).value_or(QString()), reason) << name;
    }
    WithDialog(*window, ID_COLONY_ADD_COLUMN, [&](QDialog& modal) {
        auto& dialog = dynamic_cast<QInputDialog&>(modal);
        dialog.setTextValue("Farbe");
        dialog.accept();
        // Asked again, with the reason.
        QTimer::singleShot(50, &dialog, [&dialog, &taken] {
            EXPECT_TRUE(dialog.labelText().startsWith(taken.arg("Farbe")));
            dialog.setTextValue("born ");
            dialog.accept();
        });
    });
    const int columns = CColonyModel::kReadColumns + 1;
    ASSERT_EQ(window->Model().columnCount(), columns);
    EXPECT_EQ(window->Model().headerData(columns - 1, Qt::Horizontal, Qt::DisplayRole), "born");
    // The new name counts as taken whatever its case, and the message repeats it as it was typed.
    EXPECT_EQ(commands.CheckColumnName("BORN"), taken.arg("BORN"));
    window->Execute(ID_COLONY_ADD_ANIMAL);
    window->Model().setData(window->Model().index(0, columns - 1), "2026-05-01", Qt::EditRole);
    EXPECT_EQ(window->Model().GetRegister().Write(),
              "id,sex,colour,sire,dam,genotype,born\r\n1,,,,,,2026-05-01\r\n");
    // The value, the animal and the column are one step each, undone in that order. Only the
    // header of the empty register is left.
    for (int step = 0; step < 3; ++step) {
        window->Execute(ID_COLONY_UNDO);
    }
    EXPECT_EQ(window->Model().columnCount(), CColonyModel::kReadColumns);
    EXPECT_EQ(window->Model().GetRegister().Write(), "id,sex,colour,sire,dam,genotype\r\n");
}
} // namespace
