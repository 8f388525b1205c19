/*
 * Checks which test matings the detail pane offers for an animal that may carry an allele, and how
 * the chance changes once young are entered. The window works on a small fixed register; selecting
 * an animal leads to an inference and then to the test matings, so the tests wait before they read
 * the tree, the status and the chart. Animals are selected by row, which makes the order of the
 * register text matter: 0 is X, 5 is Non, and 6 to 8 are T1 to T3.
 */
#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/detectionchart.h"
#include "colonyview/testmatepane.h"
#include "colonyviewfixture.h"

#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace {
// A male that may carry p, all else known; a homozygous mate, a proven carrier and a
// non-carrier; three young of the homozygous mate whose sire is not entered yet.
constexpr std::string_view kTextbook = "id,sex,colour,sire,dam,genotype\n"
                                       "X,m,Golden Agouti,,,AA CC EE GG P-\n"
                                       "Hom,f,Argente Golden,,,AA CC EE GG pp\n"
                                       "Car,f,Golden Agouti,,,AA CC EE GG P-\n"
                                       "Other,m,Argente Golden,,,AA CC EE GG pp\n"
                                       "Shown,m,Argente Golden,Other,Car,\n"
                                       "Non,f,Golden Agouti,,,AA CC EE GG PP\n"
                                       "T1,,Golden Agouti,,Hom,\n"
                                       "T2,,Golden Agouti,,Hom,\n"
                                       "T3,,Golden Agouti,,Hom,\n";

class TestMatePaneTest : public ColonyViewFixture {
protected:
    std::unique_ptr<CColonyWindow> Window() {
        auto window = std::make_unique<CColonyWindow>(context, Read(kTextbook), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // Until the inference and then the test matings are worked out.
    static bool Wait(CColonyWindow& window) {
        // Gives false if either calculation is still running after ten seconds.
        return QTest::qWaitFor(
            [&window] {
                return !window.Worker().IsBusy() && !window.Detail().TestMates().IsBusy();
            },
            10000);
    }
    static void Select(CColonyWindow& window, int animal) {
        // The table shows the proxy's rows, so the model's row has to be mapped first.
        window.Table().setCurrentIndex(
            window.Proxy().mapFromSource(window.Model().index(animal, 0)));
    }
    static QStringList Row(const QTreeWidgetItem& item) {
        QStringList texts;
        for (int column = 0; column < item.columnCount(); ++column) {
            texts.push_back(item.text(column));
        }
        return texts;
    }
};

TEST_F(TestMatePaneTest, TheBestMatesOfEachAlleleWithTheirYoungAndTheChartOfAChosenOne) {
    const std::unique_ptr<CColonyWindow> window = Window();
    window->show();
    Select(*window, 0);
    ASSERT_TRUE(Wait(*window));
    const CTestMatePane& pane = window->Detail().TestMates();
    const QTreeWidget& tree = pane.Tree();
    // The two rows before the mates are the headings and the allele.
    ASSERT_EQ(tree.topLevelItemCount(), 2 + CTestMatePane::kShownMates);
    EXPECT_EQ(Row(*tree.topLevelItem(0)), (QStringList{"Partner", "Junge", "Nachweis", "danach"}));
    const QTreeWidgetItem& allele = *tree.topLevelItem(1);
    EXPECT_EQ(allele.text(0).toStdString(), "tr\xC3\xA4gt p: 0.5000");
    // The tooltip holds the exact fraction, the text its decimal value.
    EXPECT_EQ(allele.toolTip(0), "1/2");
    // The textbook's 5 young against a homozygous mate, the bought one after those of the
    // register, then 11 of a proven carrier; the young of a pp dam carry p for certain too.
    EXPECT_EQ(Row(*tree.topLevelItem(2)), (QStringList{"Hom", "5", "0.9688", "0.0303"}));
    // Five young of a pp mate show p with chance 1 - (1/2)^5 = 0.9688, while four reach only
    // 0.9375. If none shows it, (1/32) / (1/32 + 1) = 1/33 = 0.0303 remains.
    EXPECT_EQ(Row(*tree.topLevelItem(3)),
              (QStringList{"zugekauft AA CC EE GG pp (Argente Golden)", "5", "0.9688", "0.0303"}));
    // Shown is Argente Golden and so had a p from Car, which proves her a carrier. Her young show
    // p with chance 1/4: 1 - (3/4)^11 = 0.9578, while ten young give 0.9437.
    EXPECT_EQ(Row(*tree.topLevelItem(4)), (QStringList{"Car", "11", "0.9578", "0.0405"}));
    EXPECT_FALSE(pane.Chart().isVisible());
    // The chance that the numbers of young above have to reach.
    EXPECT_TRUE(pane.Status().text().contains("0.9500"));

    // Goes through the window because pane is a const reference and the selection has to change.
    window->Detail().TestMates().Tree().setCurrentItem(tree.topLevelItem(2));
    ASSERT_TRUE(pane.Chart().isVisible());
    EXPECT_TRUE(pane.ChartCaption().text().startsWith("Mit Hom:"));
    const std::vector<double>& bars = pane.Chart().GetBars();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(CTestMatePane::kChartYoung));
    for (std::size_t young = 1; young <= bars.size(); ++young) {
        // ldexp gives 2 to the power of -young: the first bar is 1/2, the fifth 31/32.
        EXPECT_DOUBLE_EQ(bars[young - 1], 1 - std::ldexp(1.0, -static_cast<int>(young)));
    }

    // Nothing to test of an animal of known genotype.
    Select(*window, 5);
    ASSERT_TRUE(Wait(*window));
    // The tree is the same widget, now emptied, so the reference taken above still holds.
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(pane.Status().text().toStdString(), resources.String(33509));
}

TEST_F(TestMatePaneTest, EnteringTheTestLitterUpdatesTheChance) {
    const std::unique_ptr<CColonyWindow> window = Window();
    window->show();
    Select(*window, 0);
    // Lets the first result arrive, so that the chance read at the end comes from the entries
    // below.
    ASSERT_TRUE(Wait(*window));
    // Three Golden Agouti young of X with the homozygous mate: (1/2)(1/8) / ((1/2)(1/8) + 1/2).
    for (const int young : {6, 7, 8}) {
        ASSERT_TRUE(window->Model().setData(Cell(window->Model(), young, CRegister::ColumnSire),
                                            "X", Qt::EditRole));
    }
    Select(*window, 0);
    // Waits for the value itself and not for an idle pane, since the chance depends on how many
    // entries have been counted: one young gives 1/3, two give 1/5 and three give 1/9.
    ASSERT_TRUE(QTest::qWaitFor(
        [&window] {
            const QTreeWidget& tree = window->Detail().TestMates().Tree();
            // The count is tested first because topLevelItem(1) is null while the tree has no such
            // row.
            return tree.topLevelItemCount() > 1 && tree.topLevelItem(1)->toolTip(0) == "1/9";
        },
        10000));
    EXPECT_EQ(window->Detail().TestMates().Tree().topLevelItem(1)->text(0).toStdString(),
              "tr\xC3\xA4gt p: 0.1111");
}
} // namespace
