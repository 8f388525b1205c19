/*
 * Checks CMessageBox while its boxes are up. Show and AskYesNo block until the box is gone, so a
 * test first queues a zero-delay timer and then makes the call. The timer fires in the box's own
 * event loop, looks at the active modal widget and ends it with a key or by closing it; the answer
 * is checked once the call returns.
 */
#include "dialogs/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs look on the message box once it is up, then presses key on it.
void WhenShown(std::function<void(QMessageBox&)> look, Qt::Key key) {
    // Queue this before opening the box: code after the opening call would run too late to press
    // the key. The callback owns look, since it runs after WhenShown has returned.
    QTimer::singleShot(0, [look = std::move(look), key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        QTest::keyClick(box, key);
    });
}

TEST(MessageBox, ShowsTextPlainUnderTheCaptionWithTheIconOfItsLook) {
    const struct {
        int style;
        QMessageBox::Icon icon;
    } cases[] = {{kStyleError, QMessageBox::Critical},
                 {kStyleWarning, QMessageBox::Warning},
                 {kStyleNone, QMessageBox::NoIcon}};
    for (const auto& c : cases) {
        // Set inside the callback, so a Show that returned without ever running an event loop
        // fails here instead of silently skipping the expectations.
        bool looked = false;
        WhenShown(
            [&](QMessageBox& box) {
                looked = true;
                EXPECT_EQ(box.windowTitle(), "Velmora");
                EXPECT_EQ(box.icon(), c.icon) << c.style;
                EXPECT_EQ(box.textFormat(), Qt::PlainText);
                EXPECT_EQ(box.text(), "Error number 2\n<b>Can't</b> größer\t");
                EXPECT_EQ(box.buttons().size(), 1);
            },
            Qt::Key_Return);
        CMessageBox(nullptr).Show("Error number 2\n<b>Can't</b> größer\t", c.style);
        EXPECT_TRUE(looked);
    }
}

TEST(MessageBox, QuestionIsTrueOnlyForYes) {
    const struct {
        Qt::Key key;
        bool answer;
    } cases[] = {{Qt::Key_Y, true}, {Qt::Key_N, false}, {Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        WhenShown(
            [](QMessageBox& box) {
                EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
                EXPECT_NE(box.button(QMessageBox::Yes), nullptr);
                EXPECT_NE(box.button(QMessageBox::No), nullptr);
            },
            c.key);
        EXPECT_EQ(CMessageBox(nullptr).AskYesNo("Deinstall Velmora?\t"), c.answer) << c.key;
    }
}

TEST(MessageBox, ClosingTheQuestionAnswersNo) {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(CMessageBox(nullptr).AskYesNo("Deinstall Velmora?\t"));
}

} // namespace
