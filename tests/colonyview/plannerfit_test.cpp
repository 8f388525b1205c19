#include "chart/chartdata.h"
#include "colonyview/candidatelist.h"
#include "colonyview/colonywindow.h"
#include "colonyview/entrystrings.h"
#include "colonyview/plannerpane.h"
#include "colonyview/statusline.h"
#include "colonyviewfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
class PlannerFitTest : public ColonyViewFixture {
protected:
    QString Text(int id) const { return QString::fromStdString(resources.String(id)); }
    static int CheckedCount(const QListWidget& list) {
        int count = 0;
        for (int row = 0; row < list.count(); ++row) {
            count += list.item(row)->checkState() == Qt::Checked ? 1 : 0;
        }
        return count;
    }
};

// The candidates narrowed with the filter, All and None for those shown, the pairs counted
// as the boxes change; the pairs above the limit of inbreeding left out and counted.
TEST_F(PlannerFitTest, CandidatesAndTheLimitOfInbreedingChooseThePairsRanked) {
    CColonyWindow window(context, Read(kFamily), QString(), CColonyWindow::DefaultCompute(context));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.Worker().IsBusy(); }, 10000));
    window.Panes().setCurrentWidget(&window.Planner());
    CPlannerPane& planner = window.Planner();
    // Without a status column there is no choice of the living.
    EXPECT_TRUE(planner.LivingOnly().isHidden());
    EXPECT_EQ(planner.PairCount().text(), Text(IDS_PLANNER_PAIRS).arg(4));
    CCandidateList& sires = planner.SireCandidates();
    sires.Filter().setText("y");
    sires.None().click();
    EXPECT_EQ(CheckedCount(planner.Sires()), 1); // the sire, not shown, stays checked
    EXPECT_EQ(planner.PairCount().text(), Text(IDS_PLANNER_PAIRS).arg(2));
    sires.Filter().clear();
    planner.DamCandidates().None().click();
    EXPECT_EQ(planner.PairCount().text(), Text(IDS_PLANNER_PAIRS).arg(0));
    planner.DamCandidates().All().click();
    sires.All().click();
    EXPECT_EQ(planner.PairCount().text(), Text(IDS_PLANNER_PAIRS).arg(4));

    // A named colour by default, the supposed ones last.
    EXPECT_FALSE(planner.Target().itemText(0).startsWith('?'));
    EXPECT_TRUE(planner.Target().itemText(planner.Target().count() - 1).startsWith('?'));
    planner.Target().setCurrentIndex(planner.Target().findText("Black"));

    const auto rank = [&planner] {
        EXPECT_TRUE(planner.Rank());
        EXPECT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
    };
    // The default limit, 1/4, leaves out nothing here: siblings and parent with young are at it.
    EXPECT_EQ(planner.Limit().text(), "1/4");
    rank();
    EXPECT_EQ(planner.Pairs().topLevelItemCount(), 4);
    for (const char* limit : {"1/8", "0.125", "0,125"}) {
        planner.Limit().setText(limit);
        rank();
        ASSERT_EQ(planner.Pairs().topLevelItemCount(), 1) << limit;
        EXPECT_EQ(planner.Pairs().topLevelItem(0)->text(0), "Sire");
        EXPECT_EQ(planner.Status().GetText(), Text(IDS_PLANNER_LEFT_OUT).arg(3));
    }
    planner.Limit().setText("a quarter");
    EXPECT_FALSE(planner.Rank());
    EXPECT_EQ(planner.Status().GetText(), Text(IDS_PLANNER_BAD_LIMIT));

    // The chart says whose young it shows; Cross these, which genotypes it crosses.
    planner.Limit().clear();
    rank();
    ASSERT_NE(planner.GetChart(), nullptr);
    const std::vector<std::string>& caption = planner.GetChart()->GetCaption();
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(caption.front().find("jointly"), std::string::npos) << caption.front();
    EXPECT_TRUE(planner.CrossNote().text().startsWith(Text(IDS_PLANNER_CROSS_NOTE).left(20)));
    EXPECT_TRUE(planner.CrossNote().text().contains(" × "));
}
} // namespace
