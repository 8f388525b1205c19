/*
 * Checks the colony health tab of a real window against figures that can be worked out by hand.
 * Each test opens a register in a CColonyWindow, waits until the pane has finished its background
 * work and then reads its labels, list and founder bars. Edits go through the window's model,
 * after which the pane has to be waited for again, while the filter on living animals acts on the
 * table at once.
 */
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyview/founderbars.h"
#include "colonyview/healthpane.h"
#include "colonyview/statusline.h"
#include "colonyviewfixture.h"

#include <QCheckBox>

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
// Two dead founders, their son and daughter alive, and the daughter's young by her brother.
constexpr std::string_view kInbred = "id,sex,colour,sire,dam,status\n"
                                     "S,m,Black,,,dead\n"
                                     "D,f,Golden Agouti,,,dead\n"
                                     "A,m,Golden Agouti,S,D,\n"
                                     "B,f,Black,S,D,alive\n"
                                     "C,f,,A,B,\n";

class HealthPaneTest : public ColonyViewFixture {
protected:
    std::unique_ptr<CColonyWindow> Window(std::string_view text) {
        auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        // The unique_ptr owns the window, so closing it must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // Handles events for up to ten seconds and returns at once when the pane is idle. Called
    // straight after an edit, it therefore relies on the pane counting as working from the edit
    // onwards.
    static bool WaitForHealth(const CHealthPane& pane) {
        return QTest::qWaitFor([&pane] { return !pane.IsWorking(); }, 10000);
    }
    std::string Text(int id) const { return resources.String(id); }
};

TEST_F(HealthPaneTest, TheColonyTabShowsTheFiguresOfTheKinshipCommand) {
    const std::unique_ptr<CColonyWindow> window = Window(kInbred);
    QTabWidget& panes = window->Panes();
    ASSERT_EQ(panes.count(), 3);
    EXPECT_EQ(panes.tabText(2).toStdString(), Text(IDS_COLONY_HEALTH_TAB));
    CHealthPane& pane = window->Colony();
    ASSERT_TRUE(WaitForHealth(pane));
    // S and D are dead. A and C have no status, which counts as alive, so with B there are three.
    EXPECT_EQ(pane.Living().text().toStdString(), "Lebende Tiere: 3 von 5");
    // The mean kinships 3/8, 3/8 and 11/24 average to 29/72. The diversity is 1 - 29/72 = 43/72,
    // and the founder genome equivalents below are 1 / (2 * 29/72) = 36/29.
    EXPECT_TRUE(pane.Diversity().text().endsWith("0.5972 (43/72)"));
    EXPECT_TRUE(pane.Equivalents().text().endsWith("1.2414 (36/29)"));

    // Lowest mean kinship first, ties in file order; the exact fractions as tips.
    const QTreeWidget& animals = pane.Animals();
    ASSERT_EQ(animals.topLevelItemCount(), 3);
    // The means include each animal's kinship with itself. For A that is (1/2 + 1/4 + 3/8) / 3 =
    // 3/8. C is the child of full siblings, so its inbreeding is 1/4, its kinship with itself 5/8
    // and its mean (3/8 + 3/8 + 5/8) / 3 = 11/24.
    const std::array<std::array<const char*, 4>, 3> rows = {{{"A", "0.3750", "3/8", "0/1"},
                                                             {"B", "0.3750", "3/8", "0/1"},
                                                             {"C", "0.4583", "11/24", "1/4"}}};
    for (int row = 0; row < 3; ++row) {
        const QTreeWidgetItem& item = *animals.topLevelItem(row);
        const auto& expected = rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(item.text(0), expected[0]);
        EXPECT_EQ(item.text(1), expected[1]);
        EXPECT_EQ(item.toolTip(1), expected[2]);
        EXPECT_EQ(item.toolTip(2), expected[3]);
        // A colour recorded shows as its swatch.
        EXPECT_EQ(item.icon(0).isNull(), row == 2);
    }
    const std::vector<CFounderBars::Bar>& bars = pane.Bars().GetBars();
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_EQ(bars[0].founder, "S");
    EXPECT_EQ(bars[0].value, "0.5000 (1/2)");
    // The length is not the share itself: both founders hold 1/2, and yet the bar is drawn in
    // full.
    EXPECT_EQ(bars[1].length, 1.0);
}

TEST_F(HealthPaneTest, AnEditOfTheStatusIsCountedAndTheFilterHidesTheDead) {
    const std::unique_ptr<CColonyWindow> window = Window(kInbred);
    CHealthPane& pane = window->Colony();
    ASSERT_TRUE(WaitForHealth(pane));
    CColonyModel& model = window->Model();
    // Row 4 is C, and a status of sold takes it out of the living.
    ASSERT_TRUE(model.setData(Cell(model, 4, CRegister::ColumnStatus), "verkauft", Qt::EditRole));
    ASSERT_TRUE(WaitForHealth(pane));
    // The full siblings alone: 5/8.
    EXPECT_EQ(pane.Living().text().toStdString(), "Lebende Tiere: 2 von 5");
    // A and B each have a mean kinship of (1/2 + 1/4) / 2 = 3/8, which leaves 1 - 3/8 = 5/8.
    EXPECT_TRUE(pane.Diversity().text().endsWith("(5/8)"));

    window->LivingOnly().setChecked(true);
    EXPECT_EQ(window->Proxy().rowCount(), 2);
    // Undo brings C back to life while the filter is on, so its row must reappear without the box
    // being touched.
    model.UndoStack().undo();
    EXPECT_EQ(window->Proxy().rowCount(), 3);
    window->LivingOnly().setChecked(false);
    EXPECT_EQ(window->Proxy().rowCount(), 5);

    // These are A, B and C, the last living animals. With none left the pane shows a message and
    // has to clear the earlier figures.
    for (int animal : {2, 3, 4}) {
        ASSERT_TRUE(
            model.setData(Cell(model, animal, CRegister::ColumnStatus), "abgegeben", Qt::EditRole));
    }
    ASSERT_TRUE(WaitForHealth(pane));
    EXPECT_EQ(pane.Status().GetText().toStdString(), Text(IDS_HEALTH_NONE_ALIVE));
    EXPECT_EQ(pane.Animals().topLevelItemCount(), 0);
    EXPECT_TRUE(pane.Living().text().isEmpty());
}

TEST_F(HealthPaneTest, ManyFoundersShowTheLargestSharesAndSayHowManyMore) {
    std::string text = "id,sex\n";
    // Animals without parents are founders, and here there are five more than the pane has bars
    // for.
    for (int founder = 0; founder < CHealthPane::kBarsShown + 5; ++founder) {
        text += "F" + std::to_string(founder) + ",m\n";
    }
    const std::unique_ptr<CColonyWindow> window = Window(text);
    CHealthPane& pane = window->Colony();
    ASSERT_TRUE(WaitForHealth(pane));
    EXPECT_EQ(pane.Bars().GetBars().size(), static_cast<std::size_t>(CHealthPane::kBarsShown));
    EXPECT_EQ(pane.MoreFounders().text().toStdString(), "... und 5 weitere Gründer");
}
} // namespace
