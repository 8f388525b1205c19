/*
 * Sends key presses to the colony table and checks where the editor goes and what reaches the
 * register. A test opens an active window, sets the current cell through the sort proxy, starts
 * editing and types into whichever editor has the focus. Meanwhile a message handler collects Qt's
 * warnings, and both tests end by requiring that there were none.
 */
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyviewfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {
class TabTest : public ColonyViewFixture {
protected:
    void SetUp() override {
        s_warnings.clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and the list
        // it fills has to be static. SetUp clears it because it outlives a single test.
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                // The offscreen platform's own words are not the window's.
                if (type != QtDebugMsg && type != QtInfoMsg &&
                    !text.startsWith("This plugin does not support")) {
                    s_warnings.push_back(text);
                }
            });
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    std::unique_ptr<CColonyWindow> Window(std::string_view text) {
        auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        // The unique_ptr owns the window; deletion on close would free it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Editor goes by the application's focus widget, which needs an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // The line edit of the editor open in the table, null when none is.
    static QLineEdit* Editor(const CColonyWindow& window) {
        QWidget* widget = QApplication::focusWidget();
        auto* combo = qobject_cast<QComboBox*>(widget);
        // The focus may lie on a combo box or directly on a line edit; a combo box that is not
        // editable has no line edit and gives null.
        auto* field = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
        return field != nullptr && window.Table().isAncestorOf(field) ? field : nullptr;
    }
    // Mapped back to the model, so that comparisons do not depend on how the proxy sorts the rows.
    static QModelIndex Current(const CColonyWindow& window) {
        return window.Proxy().mapToSource(window.Table().currentIndex());
    }

    static inline QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(TabTest, TabMovesAlongTheRowAndOnToTheNextKeepingWhatWasTyped) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    CColonyModel& model = window->Model();
    const int last = model.columnCount() - 1;
    QTableView& table = window->Table();
    // Starts one column before the last, so the first Tab stays in the row and the second has to
    // go on to the next row.
    table.setCurrentIndex(window->Proxy().mapFromSource(model.index(0, last - 1)));
    table.edit(table.currentIndex());
    QTest::keyClick(Editor(*window), Qt::Key_Tab);
    EXPECT_EQ(Current(*window), model.index(0, last));
    ASSERT_NE(Editor(*window), nullptr);
    Editor(*window)->selectAll();
    QTest::keyClicks(Editor(*window), "2026-05-01");
    QTest::keyClick(Editor(*window), Qt::Key_Tab);
    EXPECT_EQ(model.GetRegister().GetField(0, 5), "2026-05-01");
    EXPECT_EQ(Current(*window), model.index(1, 0));
    ASSERT_NE(Editor(*window), nullptr);
    QTest::keyClick(Editor(*window), Qt::Key_Backtab);
    EXPECT_EQ(Current(*window), model.index(0, last));
    // Ctrl+Z in an editor with nothing of its own to undo takes back the last edit.
    QTest::keyClick(Editor(*window), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.GetRegister().GetField(0, 5), "Max");
    EXPECT_EQ(Editor(*window), nullptr);
    // Redo brings the date back, which shows that Ctrl+Z went to the window's undo and did not
    // merely change the editor's text.
    window->Execute(ID_COLONY_REDO);
    EXPECT_EQ(model.GetRegister().GetField(0, 5), "2026-05-01");
    EXPECT_TRUE(s_warnings.isEmpty()) << s_warnings.join("\n").toStdString();
    // Passing the status of a file without that column gains no column.
    EXPECT_EQ(model.GetRegister().FindColumn(CRegister::ColumnStatus), -1);
}

TEST_F(TabTest, TabStopsAtTheTableEndsAndARefusalMendedLeavesTheStatusBar) {
    const std::unique_ptr<CColonyWindow> window = Window(kFamily);
    CColonyModel& model = window->Model();
    QTableView& table = window->Table();
    const QModelIndex end = model.index(model.rowCount() - 1, model.columnCount() - 1);
    table.setCurrentIndex(window->Proxy().mapFromSource(end));
    table.edit(table.currentIndex());
    QTest::keyClicks(Editor(*window), "last");
    QTest::keyClick(Editor(*window), Qt::Key_Tab);
    // There is no cell after this one: Tab stores the text but the current cell stays.
    EXPECT_EQ(Current(*window), end);
    EXPECT_EQ(model.GetRegister().GetField(4, 5), "last");
    table.setCurrentIndex(window->Proxy().mapFromSource(model.index(0, 0)));
    table.edit(table.currentIndex());
    QTest::keyClick(Editor(*window), Qt::Key_Backtab);
    EXPECT_EQ(Current(*window), model.index(0, 0));
    // Leaves the editor without a change before the next part begins.
    QTest::keyClick(Editor(*window), Qt::Key_Escape);

    // Kept from before the refusal, to tell later that the status bar has returned to it.
    const QString idle = window->statusBar()->currentMessage();
    const QModelIndex sex = Cell(model, 2, CRegister::ColumnSex);
    table.setCurrentIndex(window->Proxy().mapFromSource(sex));
    table.edit(table.currentIndex());
    QTest::keyClicks(Editor(*window), "x");
    QTest::keyClick(Editor(*window), Qt::Key_Tab);
    // The refusal and the editor that opens again are both waited for, which lets pending events
    // run; the steps after them need both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.GetRefusal().cell.isValid(); }));
    EXPECT_NE(window->statusBar()->currentMessage(), idle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor(*window) != nullptr; }));
    // Selects the refused text so that "f" replaces it instead of being added to it.
    Editor(*window)->selectAll();
    QTest::keyClicks(Editor(*window), "f");
    QTest::keyClick(Editor(*window), Qt::Key_Tab);
    EXPECT_EQ(model.GetRegister().GetField(2, 1), "f");
    // Once the value is accepted, Tab moves on to the colour as usual and the refusal's message
    // goes.
    EXPECT_EQ(Current(*window), Cell(model, 2, CRegister::ColumnColour));
    EXPECT_EQ(window->statusBar()->currentMessage(), idle);
    EXPECT_TRUE(s_warnings.isEmpty()) << s_warnings.join("\n").toStdString();
}
} // namespace
