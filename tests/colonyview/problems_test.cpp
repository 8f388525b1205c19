/*
 * Follows a register with unreadable fields from its opening to the finished answer, and a change
 * of output language through an open window. Fields that do not read are kept as written, marked
 * in the table and listed, and the computation stays idle until the last one is mended, then
 * starts by itself. Edits go through the model's setData, undo and redo through the window's
 * commands, and Write shows the text the register has come to.
 */
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyview/colonywindows.h"
#include "colonyview/detailpane.h"
#include "colonyview/entrystrings.h"
#include "colonyview/plannerpane.h"
#include "colonyview/problemlist.h"
#include "colonyviewfixture.h"
#include "pedigree/colonyinference.h"
#include "settings/messagesink.h"
#include "settings/recentfiles.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A breeder's German export with two colours misspelt.
constexpr std::string_view kExport = "Name;Geschlecht;Farbe;Vater;Mutter;Geboren;Notizen\r\n"
                                     "Anton;m;Schwartz;;;2025-01-02;\r\n"
                                     "Berta;w;Schwarz;;;2025-02-03;ruhig\r\n"
                                     "Cora;w;Goldagouti;Anton;Berta;2025-09-01;\r\n";

class ProblemsTest : public ColonyViewFixture {
protected:
    // FieldProblems::Keep lets the read succeed with fields that do not read, where the window can
    // show them. There is no wait for the worker here, because the tests look at whether it has
    // started.
    std::unique_ptr<CColonyWindow> Window(std::string_view text) {
        RegisterError error;
        std::optional<CRegister> colony =
            CRegister::Read(text, colours, space, error, FieldProblems::Keep);
        EXPECT_TRUE(colony.has_value()) << error.reason;
        auto window = std::make_unique<CColonyWindow>(context, std::move(*colony), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // A cell without a mark gives an invalid QVariant for its background, so any valid one counts
    // as marked, whatever its colour.
    static bool Marked(const CColonyModel& model, int animal, CRegister::Column kind) {
        return Cell(model, animal, kind).data(Qt::BackgroundRole).isValid();
    }
};

TEST_F(ProblemsTest, FieldsThatDoNotReadAreMarkedListedAndMendedBeforeTheColonyIsWorkedOut) {
    const std::unique_ptr<CColonyWindow> window = Window(kExport);
    CColonyModel& model = window->Model();
    const auto colour = [&model](int animal) {
        return Cell(model, animal, CRegister::ColumnColour);
    };
    EXPECT_TRUE(Marked(model, 0, CRegister::ColumnColour));
    EXPECT_FALSE(Marked(model, 1, CRegister::ColumnColour));
    EXPECT_FALSE(Marked(model, 0, CRegister::ColumnSex));
    // The tooltip proposes the nearest known colour, while the cell goes on showing the misspelt
    // text itself.
    EXPECT_TRUE(colour(0).data(Qt::ToolTipRole).toString().contains("Schwarz?"))
        << colour(0).data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_EQ(colour(0).data(Qt::DisplayRole).toString(), "Schwartz");
    QListWidget& listed = window->Problems().Items();
    ASSERT_EQ(listed.count(), 2);
    EXPECT_TRUE(listed.item(0)->text().contains("Farbe")) << listed.item(0)->text().toStdString();
    EXPECT_FALSE(window->Problems().isHidden());
    const QString waiting = QString::fromStdString(resources.String(IDS_PROBLEMS_WAITING)).arg(2);
    EXPECT_EQ(window->Detail().Status().text(), waiting);
    // Two fields are still unread, so nothing is being worked out.
    EXPECT_FALSE(window->Worker().IsBusy());

    // A click on a problem goes to its cell.
    emit listed.itemClicked(listed.item(1));
    EXPECT_EQ(window->Proxy().mapToSource(window->Table().currentIndex()), colour(2));

    // A new problem is refused while the old ones stay; a mended one is taken.
    EXPECT_FALSE(model.setData(Cell(model, 1, CRegister::ColumnSex), "x", Qt::EditRole));
    EXPECT_TRUE(model.setData(colour(0), "Schwarz", Qt::EditRole));
    EXPECT_FALSE(Marked(model, 0, CRegister::ColumnColour));
    EXPECT_EQ(listed.count(), 1);
    // Undone, the misspelling is back with its mark.
    window->Execute(ID_COLONY_UNDO);
    EXPECT_TRUE(Marked(model, 0, CRegister::ColumnColour));
    EXPECT_EQ(listed.count(), 2);
    // Equal to the last byte, with semicolons and CRLF line ends: neither keeping the bad fields
    // nor an edit and its undo changes the rest of the file.
    EXPECT_EQ(model.GetRegister().Write(), kExport);
    // Mends Anton's colour again, which leaves Cora's as the last problem.
    window->Execute(ID_COLONY_REDO);
    // Chosen by its English name, the colour is written as the register writes its colours.
    EXPECT_TRUE(model.setData(colour(2), "Black", Qt::EditRole));
    EXPECT_TRUE(window->Problems().isHidden());
    // Checked straight after the edit: mending the last field starts the computation without any
    // further command.
    EXPECT_TRUE(window->Worker().IsBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Worker().IsBusy(); }, 10000));
    EXPECT_NE(window->Detail().Status().text(), waiting);
    EXPECT_FALSE(window->Detail().IsStale());
    std::string mended(kExport);
    // The expected text differs in just the two mended fields. The lengths 8 and 10 are those of
    // "Schwartz" and "Goldagouti", and "Black" turns up as "Schwarz".
    mended.replace(mended.find("Schwartz"), 8, "Schwarz");
    mended.replace(mended.find("Goldagouti"), 10, "Schwarz");
    EXPECT_EQ(model.GetRegister().Write(), mended);
}

// Drops messages, so that no message box can halt the test.
class QuietSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

TEST_F(ProblemsTest, AChangeOfTheOutputLanguageShowsEveryColonyWindowInIt) {
    QTemporaryDir folder;
    QFile file(folder.filePath("colony.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id,sex,colour\nA,m,Black\nB,f,\n");
    file.close();
    QuietSink sink;
    CRecentFiles recent(settings, sink, CRecentFiles::kColonies);
    CColonyWindows windows(resources, settings, loci, colours, recent, nullptr);
    CColonyWindow* window = windows.OpenColony(file.fileName());
    ASSERT_NE(window, nullptr);
    // Cleared before the unique_ptr takes the window, so that it has one owner. Declared last,
    // owned is destroyed first, while windows, recent and sink still exist.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::unique_ptr<CColonyWindow> owned(window);
    CColonyModel& model = window->Model();
    EXPECT_EQ(Cell(model, 0, CRegister::ColumnColour).data(Qt::DisplayRole), "Black");
    settings.SelectOutputLanguage(LanguageGerman);
    // The setting alone is not enough here: the open windows are told in a second step, and then
    // the cells and the planner's colours change.
    windows.ShowOutputLanguage();
    EXPECT_EQ(Cell(model, 0, CRegister::ColumnColour).data(Qt::DisplayRole), "Schwarz");
    EXPECT_GE(window->Planner().Target().findText("Schwarz"), 0);
    // findText answers -1 for a text it does not find, so the English name has been replaced, not
    // joined by the German one.
    EXPECT_LT(window->Planner().Target().findText("Black"), 0);
    // A colour chosen in a register of English colours is written in English.
    EXPECT_TRUE(model.setData(Cell(model, 1, CRegister::ColumnColour), "Schwarz", Qt::EditRole));
    EXPECT_EQ(model.GetRegister().Write(), "id,sex,colour\nA,m,Black\nB,f,Black\n");
}
} // namespace
