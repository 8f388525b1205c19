/*
 * Opens the about dialog once with the built-in German set and once with the English library, and
 * checks its texts, its icon, its layout and that Return closes it. The controls are reached
 * through the dialog's template, the labels by name and OK by its number.
 */
#include "dialogs/aboutdlg.h"
#include "dialogs/dialogtemplate.h"
#include "resources/resourceset.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
TEST(AboutDlg, ShowsTheSetsCaptionVersionAndIconAndOkClosesIt) {
    struct Case {
        CResourceSet set;
        const char* caption;
        const char* version;
    };
    // The versions differ too, 2.21.0 and 2.21.1, so a text taken from the wrong set is noticed.
    Case cases[] = {
        {CResourceSet::BuiltIn(), "Info über Velmora", "Version 2.21.0 (deutsch)"},
        {CResourceSet::Select(TAMRIK_BINARY_DIR "/bin"), "About Velmora",
         "Version 2.21.1 (English)"},
    };
    for (const Case& c : cases) {
        CAboutDlg dialog(c.set, nullptr);
        const CDialogTemplate& layout = dialog.Template();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(qobject_cast<QLabel*>(layout.Control("product"))->text(), "Velmora");
        EXPECT_EQ(qobject_cast<QLabel*>(layout.Control("version"))->text(), c.version);
        // Checked for being there at all; its wording may change without touching this test.
        EXPECT_FALSE(qobject_cast<QLabel*>(layout.Control("copyright"))->text().isEmpty());
        const QLabel* icon = qobject_cast<QLabel*>(layout.Control("icon"));
        EXPECT_FALSE(icon->pixmap().isNull());
        // The icon stands left of the texts, OK right of them.
        auto* ok = layout.Get<QPushButton>(1);
        EXPECT_LT(icon->geometry().right(), layout.Control("product")->geometry().left());
        EXPECT_GT(ok->geometry().left(), layout.Control("version")->geometry().right());

        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Accepted tells OK from a dismissal by Escape, which would hide the dialog as well but
        // leave Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
}
} // namespace
