#include "../dialogs/applicationfont.h"
#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/pedigreepicture.h"
#include "colonyview/plannerpane.h"
#include "colonyview/showntext.h"
#include "colonyview/testmatepane.h"
#include "colonyviewfixture.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>

namespace {
class ColonyLayoutTest : public ColonyViewFixture {
protected:
    // Founders of the longest colour name and of a short one, and young of theirs over three
    // generations, the last with every ancestor recorded.
    std::string Register() {
        for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
            if (colours.GetColourName(colour).size() > longest.size()) {
                longest = colours.GetColourName(colour);
            }
        }
        std::string text = "id,sex,colour,sire,dam\n";
        text += "s1,m,\"" + longest + "\",,\nd1,f,Golden Agouti,,\n";
        text += "s2,m,Black,,\nd2,f,Golden Agouti,,\n";
        text += "s3,m,Golden Agouti,s1,d1\nd3,f,,s2,d2\nlast,f,,s3,d3\n";
        return text;
    }
    // The register's window as the screen of 1280 by 1024 opens it, its answer in; none when
    // it does not come.
    std::unique_ptr<CColonyWindow> ShownWindow() {
        auto window = std::make_unique<CColonyWindow>(context, Read(Register()), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1152, 920);
        window->show();
        const bool ready = QTest::qWaitForWindowExposed(window.get()) &&
                           QTest::qWaitFor([&window] { return !window->Worker().IsBusy(); }, 10000);
        return ready ? std::move(window) : nullptr;
    }
    std::string longest;
};

// The column's cells lie whole inside the view's viewport, at the view's first scroll place.
void ExpectInView(const QTableView& table, int column) {
    const int left = table.columnViewportPosition(column);
    EXPECT_GE(left, 0) << column;
    EXPECT_LE(left + table.columnWidth(column), table.viewport()->width()) << column;
}

void ExpectNumbersInView(const QTreeWidget& tree) {
    ASSERT_GT(tree.topLevelItemCount(), 0);
    const int number = tree.columnCount() - 1;
    const QTreeWidgetItem& last = *tree.topLevelItem(tree.topLevelItemCount() - 1);
    const QRect cell = tree.visualRect(tree.model()->index(tree.topLevelItemCount() - 1, number));
    EXPECT_LE(cell.right(), tree.viewport()->width() - 1);
    EXPECT_LE(cell.bottom(), tree.viewport()->height() - 1);
    EXPECT_GE(cell.width(), tree.fontMetrics().horizontalAdvance(last.text(number)));
}

// A window as the screen of 1280 by 1024 opens it, at the desktop's font and at 16 points:
// the table shows the id, sex and colour without scrolling, the long colour name elided and
// whole in its tool tip; the pane's numbers lie inside their trees, which never scroll, the
// pane scrolls only downwards and the pedigree fits its width.
TEST_F(ColonyLayoutTest, TableAndPaneFitTheWindowAtLargeFonts) {
    for (const double points : {0.0, 16.0}) {
        SCOPED_TRACE(points);
        const std::optional<CApplicationFont> font =
            points > 0 ? std::optional<CApplicationFont>(std::in_place, points) : std::nullopt;
        const std::unique_ptr<CColonyWindow> shown = ShownWindow();
        ASSERT_NE(shown, nullptr);
        CColonyWindow& window = *shown;
        QTableView& table = window.Table();
        table.setCurrentIndex(table.model()->index(6, 0));
        QTest::qWait(50); // for the layouts the new rows ask for
        for (const CRegister::Column kind :
             {CRegister::ColumnId, CRegister::ColumnSex, CRegister::ColumnColour}) {
            ExpectInView(table, CColonyModel::KindColumn(kind));
        }

        const int colour = CColonyModel::KindColumn(CRegister::ColumnColour);
        const QRect cell = table.visualRect(table.model()->index(0, colour));
        EXPECT_LT(cell.width(),
                  table.fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table.viewport(), &help);
        EXPECT_EQ(QToolTip::text(), CShownText::Tip(QString::fromStdString(longest)));
        QToolTip::hideText();

        const CDetailPane& pane = window.Detail();
        ASSERT_TRUE(QTest::qWaitFor([&pane] { return !pane.TestMates().IsBusy(); }, 10000));
        QTest::qWait(50);
        ExpectNumbersInView(pane.Pairs());
        ExpectNumbersInView(pane.Genotypes());
        ExpectNumbersInView(pane.TestMates().Tree());
        const auto* scroll = pane.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(pane.Pedigree().width(), scroll->viewport()->width());
        for (const CPedigreePicture::Box& box : pane.Pedigree().Boxes()) {
            EXPECT_TRUE(QRectF(pane.Pedigree().rect()).contains(box.place));
        }
        window.close();
    }
}
// The ranked pairs at 16 points fit the planner's width: a heading wider than its numbers
// goes on two lines, each line whole in its section.
TEST_F(ColonyLayoutTest, RankedPairsFitThePlannerAtLargeFonts) {
    for (const double points : {0.0, 16.0}) {
        SCOPED_TRACE(points);
        const std::optional<CApplicationFont> font =
            points > 0 ? std::optional<CApplicationFont>(std::in_place, points) : std::nullopt;
        const std::unique_ptr<CColonyWindow> shown = ShownWindow();
        ASSERT_NE(shown, nullptr);
        CColonyWindow& window = *shown;
        CPlannerPane& planner = window.Planner();
        window.findChild<QTabWidget*>()->setCurrentWidget(&planner);
        ASSERT_TRUE(planner.Rank());
        ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
        QTest::qWait(50);
        QTreeWidget& pairs = planner.Pairs();
        ASSERT_GT(pairs.topLevelItemCount(), 0);
        const int last = pairs.columnCount() - 1;
        EXPECT_LE(pairs.header()->sectionViewportPosition(last) + pairs.header()->sectionSize(last),
                  pairs.viewport()->width());
        const QFontMetrics metrics(pairs.header()->font());
        for (int column = 0; column <= last; ++column) {
            for (const QString& line : pairs.headerItem()->text(column).split('\n')) {
                EXPECT_LE(metrics.horizontalAdvance(line), pairs.header()->sectionSize(column))
                    << line.toStdString();
            }
        }
        window.close();
    }
}
} // namespace

namespace {
// A dam of nine young with long ids, at the desktop's font and at 16 points: every young has
// its box inside the picture, which grows taller for them and scrolls in the pane, and the
// width it asks for grows with the font, each label whole where the pane gives it that room.
TEST_F(ColonyLayoutTest, ThePedigreeShowsEveryYoungAndGrowsWithTheFont) {
    std::string text = "id,sex,sire,dam\nBruno,m,,\nBerta,f,,\n";
    for (int young = 1; young <= 9; ++young) {
        text += "Berta-" + std::to_string(young) + ",f,Bruno,Berta\n";
    }
    std::vector<double> widths;
    for (const double points : {0.0, 16.0}) {
        SCOPED_TRACE(points);
        const std::optional<CApplicationFont> font =
            points > 0 ? std::optional<CApplicationFont>(std::in_place, points) : std::nullopt;
        CColonyWindow window(context, Read(text), QString(),
                             CColonyWindow::DefaultCompute(context));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1152, 920);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Table().setCurrentIndex(window.Table().model()->index(1, 0));
        QTest::qWait(50);
        const CPedigreePicture& picture = window.Detail().Pedigree();
        const std::vector<CPedigreePicture::Box>& boxes = picture.Boxes();
        ASSERT_EQ(boxes.size(), 1U + 14U + 9U);
        for (const CPedigreePicture::Box& box : boxes) {
            EXPECT_TRUE(QRectF(picture.rect()).contains(box.place));
        }
        const QRectF& young = boxes.back().place;
        EXPECT_GE(picture.minimumSizeHint().height(), 9 * young.height());
        // The width the picture asks for holds the longest label whole at its font.
        const QFontMetricsF metrics(picture.font());
        EXPECT_GE(picture.sizeHint().width() / (CPedigreePicture::kGenerations + 2.0),
                  metrics.horizontalAdvance(QString::fromUtf8("\u2640 Berta-9")));
        widths.push_back(picture.sizeHint().width());
    }
    EXPECT_GT(widths[1], widths[0]);
}
} // namespace
