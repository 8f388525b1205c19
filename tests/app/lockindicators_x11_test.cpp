#include "app/lockindicators.h"
#include "app/statusbar.h"
#include "resources/resourceset.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// Xlib's macros clash with Qt's names: include it after Qt.
#include <X11/XKBlib.h>

namespace {
// The X server's own lock state, read back through the indicators. It needs an X server:
// scripts/e2e/locks.sh runs it under Xvfb; on the offscreen platform it is skipped.
TEST(X11LockIndicators, FollowTheServersLockState) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform offers the interface too, without a display.
    if (x11 == nullptr || x11->display() == nullptr) {
        GTEST_SKIP() << "no X display";
    }
    Display* display = x11->display();
    const auto lock = [display](unsigned mask, bool on) {
        XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display, False);
    };
    const std::unique_ptr<CLockIndicators> locks = CLockIndicators::ForThisDisplay();
    lock(LockMask, true);
    lock(Mod2Mask, false); // Num Lock
    EXPECT_TRUE(locks->IsOn(LockKey::Caps));
    EXPECT_FALSE(locks->IsOn(LockKey::Num));
    EXPECT_FALSE(locks->IsOn(LockKey::Scroll));

    const CResourceSet resources = CResourceSet::BuiltIn();
    CStatusBar bar(resources, *locks, nullptr);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(bar.PaneText(LockKey::Caps), "UF");

    lock(LockMask, false);
    lock(Mod2Mask, true);
    QTest::keyClick(&bar, Qt::Key_Shift);
    QTRY_VERIFY(bar.PaneText(LockKey::Caps).isEmpty());
    EXPECT_EQ(bar.PaneText(LockKey::Num), "NUM");
    lock(Mod2Mask, false);
}
} // namespace
