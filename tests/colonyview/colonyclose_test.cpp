#include "../app/modaldriver.h"
#include "colonyview/colonydocument.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonywindow.h"
#include "colonyviewfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {
class ColonyCloseTest : public ColonyViewFixture {
protected:
    std::unique_ptr<CColonyWindow> Window() {
        auto window = std::make_unique<CColonyWindow>(context, Read(kFamily), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // The cell's editor open with the text typed into it, not yet committed.
    static QLineEdit* Type(CColonyWindow& window, int animal, CRegister::Column kind,
                           const char* text) {
        const QModelIndex cell = window.Proxy().mapFromSource(Cell(window.Model(), animal, kind));
        window.Table().setCurrentIndex(cell);
        window.Table().edit(cell);
        QWidget* widget = window.Table().indexWidget(cell);
        auto* combo = qobject_cast<QComboBox*>(widget);
        auto* editor = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
        EXPECT_NE(editor, nullptr);
        if (editor != nullptr) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }
};

TEST_F(ColonyCloseTest, ClosingWhileACellIsEditedTakesTheTextThenAsks) {
    const std::function<void(CColonyWindow&, QLineEdit&)> closes[] = {
        [](CColonyWindow&, QLineEdit& editor) {
            QTest::keyClick(&editor, Qt::Key_W, Qt::ControlModifier);
        },
        [](CColonyWindow& window, QLineEdit&) { window.close(); },
    };
    for (const auto& close : closes) {
        const std::unique_ptr<CColonyWindow> window = Window();
        QLineEdit* editor = Type(*window, 4, CRegister::ColumnSex, "m");
        ASSERT_NE(editor, nullptr);
        {
            std::string fieldWhenAsked;
            CModalDriver cancel([&](QDialog& modal, const CModalDriver::Seen&) {
                fieldWhenAsked = window->Model().GetRegister().GetField(4, 1);
                modal.reject(); // as a box closed without an answer
            });
            close(*window, *editor);
            ASSERT_EQ(cancel.m_seen.size(), 1U);
            EXPECT_EQ(cancel.m_seen[0].text.toStdString(),
                      QString::fromStdString(resources.String(IDS_COLONY_SAVE_CHANGES))
                          .arg(window->Document().GetName())
                          .toStdString());
            EXPECT_EQ(fieldWhenAsked, "m");
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->Document().IsModified());
        }
        // Cancelled, the window and the edit stay; No closes it.
        CModalDriver discard([](QDialog& modal, const CModalDriver::Seen&) {
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::No)->click();
        });
        EXPECT_TRUE(window->close());
        EXPECT_EQ(discard.m_seen.size(), 1U);
    }
}

TEST_F(ColonyCloseTest, AnEditRefusedAtClosingKeepsTheWindowAndTheTextTyped) {
    const std::unique_ptr<CColonyWindow> window = Window();
    ASSERT_NE(Type(*window, 2, CRegister::ColumnSire, "Nobody"), nullptr);
    CModalDriver answer(CModalDriver::Reject);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(answer.m_seen.empty());
    const QModelIndex cell =
        window->Proxy().mapFromSource(Cell(window->Model(), 2, CRegister::ColumnSire));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Table().indexWidget(cell) != nullptr; }));
    EXPECT_EQ(window->Model().GetRefusal().typed, "Nobody");
    EXPECT_EQ(window->Model().GetRegister().Write(), kFamily);
}

TEST_F(ColonyCloseTest, AWindowDestroyedWithAnEditorOpenTearsDownCleanly) {
    // The file has no genotype column: taking the text would replace the register whole,
    // which the window follows. The sanitizer build catches a call on the window half gone.
    for (const CRegister::Column kind : {CRegister::ColumnGenotype, CRegister::ColumnSex}) {
        std::unique_ptr<CColonyWindow> window = Window();
        ASSERT_NE(Type(*window, 4, kind, kind == CRegister::ColumnSex ? "m" : "Aa -- -- -- --"),
                  nullptr);
        window.reset();
    }
}
} // namespace
