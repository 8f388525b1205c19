/*
 * Tests how a dialog is laid out from a table of controls in dialog units and a set of texts, and
 * how the controls then answer mouse and keys. Each test lays out kControls in a dialog of 160 by
 * 100 units; the tests of scaling change the text of control 11 alone. LetterWidth and Contents
 * work out units and text room on their own, so the expected pixels do not come from the template
 * being tested.
 */
#include "dialogs/dialogtemplate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small dialog: two radio groups inside a frame, a check push button, OK and Cancel.
const ControlDef kControls[] = {
    {1, ControlKind::DefaultButton, {10, 80, 50, 14}, kGroup | kTabStop},
    {2, ControlKind::PushButton, {70, 80, 50, 14}, kGroup | kTabStop},
    {10, ControlKind::RadioPush, {20, 20, 20, 10}, kGroup},
    {11, ControlKind::RadioPush, {20, 30, 20, 10}},
    {12, ControlKind::RadioPush, {45, 20, 20, 10}, kGroup},
    {13, ControlKind::RadioPush, {45, 30, 20, 10}},
    {20, ControlKind::ComboBox, {80, 20, 60, 80}, kGroup | kTabStop},
    {30, ControlKind::GroupBox, {10, 5, 140, 50}},
    {40, ControlKind::CheckPush, {80, 40, 20, 10}, kGroup | kTabStop},
    {-1, ControlKind::Text, {10, 60, 140, 8}, 0, "note"},
};

// Only the text of control 11 can be chosen, so a test can make a single button too wide while the
// others stay short.
DialogTexts Texts(const QString& wide = "a") {
    return {"Caption",
            {{"1", "OK"},
             {"2", "Cancel"},
             {"10", "a"},
             {"11", wide.toStdString()},
             {"12", "b"},
             {"13", "c(h)"},
             {"30", "Frame"},
             {"40", "X / -"},
             {"note", "A note"}}};
}

// The room the style leaves for a push button's text.
QRect Contents(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(QPoint(), button.size());
    // A style may keep a margin for the default frame around such a button, which leaves less room
    // for the text, so the option has to say so.
    if (button.autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// The average width of the 52 letters, rounded. With 340 pixels for all of them, 340 / 26 is 13
// and (13 + 1) / 2 is 7, for a true average of about 6.5.
int LetterWidth(const QFont& font) {
    const int letters = QFontMetrics(font).horizontalAdvance(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (letters / 26 + 1) / 2;
}

TEST(DialogTemplate, PlacesShortTextsAtTheFontsDialogUnits) {
    QDialog dialog;
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
    EXPECT_EQ(layout.Scale(), 1.0);
    EXPECT_EQ(dialog.windowTitle(), "Caption");
    // A horizontal unit is a quarter of the letter width, a vertical one an eighth of the font's
    // height. At a letter width of 7, the 70 units of Cancel's left edge are 122.5 pixels, hence
    // the tolerance of one pixel.
    const double cx = LetterWidth(dialog.font()) / 4.0;
    const double cy = QFontMetrics(dialog.font()).height() / 8.0;
    const QRect cancel = layout.Control(2)->geometry();
    EXPECT_NEAR(cancel.x(), 70 * cx, 1);
    EXPECT_NEAR(cancel.y(), 80 * cy, 1);
    EXPECT_NEAR(cancel.width(), 50 * cx, 1);
    EXPECT_NEAR(cancel.height(), 14 * cy, 1);
    EXPECT_NEAR(dialog.width(), 160 * cx, 1);
    EXPECT_NEAR(dialog.height(), 100 * cy, 1);
    EXPECT_EQ(layout.Get<QPushButton>(11)->text(), "a");
    // Control gives a plain widget here, so the text is read as a property without a cast to the
    // label's type.
    EXPECT_EQ(layout.Control("note")->property("text").toString(), "A note");
    EXPECT_EQ(layout.Control(99), nullptr);
}

TEST(DialogTemplate, TooWideATextScalesEveryUnitAlikeAndKeepsTheFont) {
    QDialog dialog;
    const QFont font = dialog.font();
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts("a wide text here"));
    // An ASSERT, since without scaling the checks below would say nothing about it.
    ASSERT_GT(layout.Scale(), 1.0);
    EXPECT_EQ(dialog.font(), font);
    auto* wide = layout.Get<QPushButton>(11);
    EXPECT_EQ(wide->font(), font);
    // Measured against the room the style leaves inside the button, which can be less than the
    // button's width.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(wide->text()), Contents(*wide).width());
    EXPECT_LE(QFontMetrics(font).height(), Contents(*wide).height());
    // One factor for all: the other controls keep their proportions to the wide one.
    const double cx = LetterWidth(font) / 4.0 * layout.Scale();
    EXPECT_NEAR(layout.Control(2)->x(), 70 * cx, 1);
    EXPECT_NEAR(layout.Control(12)->width(), 20 * cx, 1);
    EXPECT_NEAR(dialog.width(), 160 * cx, 1);
}

// A style that pads its buttons' texts by six pixels left and right.
class CPaddedStyle final : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // Takes twelve pixels off the width and two off the height; all other elements are left to
        // the base style.
        if (element == SE_PushButtonContents) {
            return option->rect.adjusted(6, 1, -6, -1);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

TEST(DialogTemplate, ATextThatFitsWithoutPaddingNeedsNoScaling) {
    // Kept by name, since setStyle deletes the style it replaces and a pointer to that would
    // dangle.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(new CPaddedStyle);
    QDialog dialog;
    const QFontMetrics metrics(dialog.font());
    const double cx = LetterWidth(dialog.font()) / 4.0;
    // A text wider than a 20-unit button less its padding, narrower than the button.
    QString text = "i";
    // At a letter width of 7 the button is 20 * 1.75 = 35 pixels wide and its padded room 23, so
    // the text grows until it is wider than 23.
    while (metrics.horizontalAdvance(text) <= 20 * cx - 12) {
        text += "i";
    }
    // In the same example the text must stay below 31 pixels. A font with a very wide i could
    // overshoot that, and the text would no longer be one that fits without padding.
    ASSERT_LT(metrics.horizontalAdvance(text), 20 * cx - 4);
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts(text));
    // Measured while the padded style is still set, since Contents asks the style the button has
    // at that moment.
    const double scale = layout.Scale();
    const auto* button = layout.Get<QPushButton>(11);
    const int room = Contents(*button).width();
    // Button 10 is as wide in units, but its short text fits within the padding, so it should keep
    // it.
    const int other = Contents(*layout.Get<QPushButton>(10)).width();
    QApplication::setStyle(previous);
    EXPECT_EQ(scale, 1.0);
    EXPECT_LE(metrics.horizontalAdvance(text), room);
    EXPECT_LT(other, room) << "a button that needed no room gave up its padding";
}

TEST(DialogTemplate, RadioGroupsRunFromOneGroupStartToTheNext) {
    QDialog dialog;
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
    dialog.show();
    // 10 and 11 form one group; 12 starts the next, as it carries kGroup again, and 13 belongs to
    // it.
    auto* a = layout.Get<QPushButton>(10);
    auto* other = layout.Get<QPushButton>(11);
    auto* b = layout.Get<QPushButton>(12);
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(a->isChecked()) << "a click in another group unchecked it";
    EXPECT_TRUE(b->isChecked());
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(other->isChecked());
    EXPECT_FALSE(a->isChecked());
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(other->isChecked()) << "a click on the button that is on turned it off";
    // Control 40 is a check button, so unlike a radio button it goes off again at the second
    // click.
    auto* check = layout.Get<QPushButton>(40);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
}

TEST(DialogTemplate, TheFrameLetsClicksThroughToTheButtonsInside) {
    QDialog dialog;
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
    dialog.show();
    // Button 13 covers 45 to 65 by 30 to 40 units, well inside the frame at 10 to 150 by 5 to 55.
    auto* button = layout.Get<QPushButton>(13);
    const QPoint centre = button->geometry().center();
    EXPECT_EQ(dialog.childAt(centre), button);
    // Sent to the window and not to the button, so that Qt itself looks for the widget at this
    // point. A click given straight to the button would succeed even with the frame in its way.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(button->isChecked());
}

TEST(DialogTemplate, TabVisitsTheTabStopsInListOrder) {
    QDialog dialog;
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
    dialog.show();
    // Keyboard focus is given only within the active window; without this focusWidget might be
    // null.
    QApplication::setActiveWindow(&dialog);
    layout.Control(1)->setFocus();
    std::vector<int> visited;
    // There are four tab stops and the walk begins on OK, so the fourth step has to lead back to
    // it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        for (const int id : {1, 2, 10, 11, 12, 13, 20, 40}) {
            QWidget* control = layout.Control(id);
            // The focus may lie on a part of a control, such as the line edit inside a combo box,
            // so a control counts too when it contains the focused widget.
            if (control == focus || control->isAncestorOf(focus)) {
                visited.push_back(id);
            }
        }
    }
    // The radio buttons, 10 to 13, lack kTabStop and are passed over.
    EXPECT_EQ(visited, (std::vector<int>{2, 20, 40, 1}));
}

TEST(DialogTemplate, EnterPressesTheDefaultButtonWhereverTheFocusIs) {
    // Cancel is among them because in Qt a focused auto-default button takes Enter for itself in
    // place of the dialog's default button.
    for (const int focused : {2, 20, 40}) {
        QDialog dialog;
        const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
        bool cancelled = false;
        QObject::connect(layout.Get<QPushButton>(2), &QPushButton::clicked,
                         [&] { cancelled = true; });
        QObject::connect(layout.Get<QPushButton>(1), &QPushButton::clicked, &dialog,
                         &QDialog::accept);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        layout.Control(focused)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << focused;
        EXPECT_FALSE(cancelled) << focused;
    }
}

TEST(DialogTemplate, EditableComboBoxNeitherCompletesNorInserts) {
    QDialog dialog;
    const CDialogTemplate layout(dialog, {160, 100}, kControls, Texts());
    auto* combo = layout.Get<QComboBox>(20);
    ASSERT_TRUE(combo->isEditable());
    // Qt gives an editable combo box a completer of its own, which would add the rest of an item
    // to the typed text.
    EXPECT_EQ(combo->completer(), nullptr);
    // Both items begin with the letters typed below, so a completion would have something to find.
    combo->addItems({"Golden Agouti", "Gold"});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "Go");
    EXPECT_EQ(combo->currentText(), "Go");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // By default Qt adds the typed text as a new item on Return, which would make three.
    EXPECT_EQ(combo->count(), 2);
}

} // namespace
