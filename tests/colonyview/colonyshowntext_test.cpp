/*
 * Checks how text from a register reaches the screen: shortened in cells and tips, whole in
 * editors, and as plain characters wherever it could be taken for markup. The first test asks the
 * model alone; the others open a real window, because tips, editors and labels belong to its
 * widgets. There the table stands behind a proxy, so a cell of the model is mapped before the
 * table gets it. Labels are judged by their text format, tips by what Qt would render of them.
 */
#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/showntext.h"
#include "colonyview/testmatepane.h"
#include "colonyviewfixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTreeWidget>

namespace {
class ShownTextTest : public ColonyViewFixture {
protected:
    // Returns a window that is shown and active. The inference behind it may still be running, so
    // a test that needs its answer has to wait.
    std::unique_ptr<CColonyWindow> Window(std::string_view text) {
        auto window = std::make_unique<CColonyWindow>(context, Read(text), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        // The unique_ptr owns the window. Were it also deleted on closing, it would be freed
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // What a tool tip shows of its text: Qt renders one that looks like markup.
    static QString Shown(const QString& tip) {
        // A tip "<b>kid</b>" comes back as "kid", so lost tags are noticed, while one that escapes
        // them inside markup comes back with its tags readable.
        return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    }
    // The tool tip of a cell of the table, as the mouse resting on it asks for it.
    static QString TipOf(QTableView& table, const QModelIndex& cell) {
        // A cell scrolled out of sight has no place in the viewport that the event could point at.
        table.scrollTo(cell);
        const QPoint place = table.visualRect(cell).center();
        QHelpEvent help(QEvent::ToolTip, place, table.viewport()->mapToGlobal(place));
        // sendEvent returns after the event is handled, so the tip's text can be read at once.
        QApplication::sendEvent(table.viewport(), &help);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        return Shown(tip);
    }
};

TEST_F(ShownTextTest, ALongFieldShowsItsBeginningItsTipMoreAndItsEditorTheWhole) {
    // A megabyte of a note, in characters of one, two and four bytes (two UTF-16 units).
    for (const std::string unit : {"x", "\xC3\xA4", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(unit);
        std::string note;
        // One, two and four all divide 2^20, so the note is exactly that many bytes. In UTF-16
        // that is 1048576 units for "x" and 524288 for the other two.
        while (note.size() < (std::size_t{1} << 20)) {
            note += unit;
        }
        const std::unique_ptr<CColonyModel> model = Model("id,note\nA," + note + "\nB,short\n");
        const QModelIndex cell = model->index(0, CColonyModel::kReadColumns);
        const QString whole = QString::fromStdString(note);
        const QString shown = model->data(cell, Qt::DisplayRole).toString();
        const QString tip = model->data(cell, Qt::ToolTipRole).toString();
        // The one unit more is the ellipsis, U+2026, that marks the cut.
        EXPECT_LE(shown.size(), CShownText::kCellLength + 1);
        EXPECT_LE(tip.size(), CShownText::kTipLength + 1);
        EXPECT_GT(tip.size(), shown.size());
        for (const QString& part : {shown, tip}) {
            ASSERT_TRUE(part.endsWith(QChar(0x2026)));
            EXPECT_TRUE(whole.startsWith(part.chopped(1)));
            // The comparison of beginnings works on units and would pass half a character. An
            // emoji takes two units, so a cut between them must give up the first as well.
            EXPECT_FALSE(part.chopped(1).back().isHighSurrogate());
        }
        EXPECT_EQ(model->data(cell, Qt::EditRole).toString().size(), whole.size());
        const QModelIndex other = model->index(1, CColonyModel::kReadColumns);
        EXPECT_EQ(model->data(other, Qt::DisplayRole).toString(), "short");
        EXPECT_TRUE(model->data(other, Qt::ToolTipRole).isNull());
    }
    // A text of just the cell's length is shown whole, without a tip.
    std::string fits;
    // The limit counts UTF-16 units, not bytes: this letter is one unit but two bytes, and a limit
    // in bytes would cut the text at half its length.
    for (int character = 0; character < CShownText::kCellLength; ++character) {
        fits += "\xC3\xA4";
    }
    const std::unique_ptr<CColonyModel> model = Model("id,note\nA," + fits + "\n");
    const QModelIndex cell = model->index(0, CColonyModel::kReadColumns);
    EXPECT_EQ(model->data(cell, Qt::DisplayRole).toString().toStdString(), fits);
    EXPECT_TRUE(model->data(cell, Qt::ToolTipRole).isNull());
}

TEST_F(ShownTextTest, TheEditorOfALongFieldHoldsItWholeAndGivesItBackUnchanged) {
    // Longer than the 32767 characters a QLineEdit takes by default; an editor left at that limit
    // would cut the note and commit the rest as an edit.
    const std::string text = "id,note\nA," + std::string(100'000, 'n') + "\n";
    const std::unique_ptr<CColonyWindow> window = Window(text);
    QTableView& table = window->Table();
    const QModelIndex cell =
        window->Proxy().mapFromSource(window->Model().index(0, CColonyModel::kReadColumns));
    table.setCurrentIndex(cell);
    table.edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().size(), 100'000);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after Return through the event queue, so the register is not read
    // before that has run.
    QCoreApplication::processEvents();
    // A plain comparison, so that a failure does not print the 100,000 characters twice.
    EXPECT_TRUE(window->Model().GetRegister().Write() == text);
}

TEST_F(ShownTextTest, TextsOfTheFileShowAsWrittenNeverAsMarkup) {
    const std::string bold = "<b>kid</b>";
    const std::string wide = "<img src=x width=32000 height=32000>";
    // The 300 letters make the field too long for its cell; a field shown whole has no tip to look
    // at.
    const std::string note = "<i>" + std::string(300, 'x') + "</i>";
    const std::unique_ptr<CColonyWindow> window =
        Window("id,sex,sire,dam,note\n" + bold + ",m,,,\n\"" + wide + "\",f,,,\nY,,\"" + bold +
               "\",\"" + wide + "\"," + note + "\n");
    CColonyModel& model = window->Model();
    for (int animal = 0; animal < 3; ++animal) {
        window->Table().setCurrentIndex(window->Proxy().mapFromSource(model.index(animal, 0)));
        // Counts the labels that hold a tag, so that the test cannot pass by finding none.
        int named = 0;
        for (const QLabel* label : window->Detail().findChildren<QLabel*>()) {
            if (label->text().contains('<')) {
                ++named;
                // By default a QLabel guesses from the text whether it is markup, so the format
                // has to be set.
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            }
        }
        EXPECT_GT(named, 0) << animal;
    }
    QTableView& table = window->Table();
    const QModelIndex noteCell =
        window->Proxy().mapFromSource(model.index(2, model.columnCount() - 1));
    EXPECT_TRUE(TipOf(table, noteCell).startsWith("<i>xxx"))
        << TipOf(table, noteCell).toStdString();
    // A refused edit's reason names what was typed.
    const QModelIndex sire = window->Proxy().mapFromSource(Cell(model, 2, CRegister::ColumnSire));
    EXPECT_FALSE(model.setData(window->Proxy().mapToSource(sire), "<b>x</b>", Qt::EditRole));
    EXPECT_TRUE(TipOf(table, sire).contains("<b>x</b>")) << TipOf(table, sire).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_TRUE(Shown(QToolTip::text()).contains("<b>x</b>"));
}
} // namespace

namespace {
TEST_F(ShownTextTest, ATestMateOfTheFileIsNamedAsWritten) {
    const std::unique_ptr<CColonyWindow> window =
        Window("id,sex,colour,sire,dam,genotype\n"
               "X,m,Golden Agouti,,,AA CC EE GG P-\n"
               "<b>Hom</b>,f,Argente Golden,,,AA CC EE GG pp\n");
    window->Table().setCurrentIndex(window->Proxy().mapFromSource(window->Model().index(0, 0)));
    CTestMatePane& pane = window->Detail().TestMates();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The window's worker and then the pane's own search must be done, and a third row
            // must be there, since row 2 is selected below.
            return !window->Worker().IsBusy() && !pane.IsBusy() &&
                   pane.Tree().topLevelItemCount() > 2;
        },
        10000));
    pane.Tree().setCurrentItem(pane.Tree().topLevelItem(2));
    ASSERT_TRUE(pane.ChartCaption().text().contains("<b>Hom</b>"))
        << pane.ChartCaption().text().toStdString();
    // text() gives the tags back in either format, so the caption's content alone does not prove
    // that they are shown.
    EXPECT_EQ(pane.ChartCaption().textFormat(), Qt::PlainText);
}
} // namespace
