/*
 * Checks how the main window's position and size travel between the settings and the screen.
 * UsableRect is tested alone as a pure choice between a stored rectangle and the defaults. The
 * other tests put a tracker on a real window: Place applies the stored rectangle, or the defaults
 * if it is unusable, and later moves and sizes flow back into the settings while m_trackWindow is
 * set. Window events arrive through the event loop, so their results are waited for rather than
 * read at once.
 */
#include "app/geometrytracker.h"
#include "settings/settings.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {
TEST(UsableRect, KeepsARectangleThatIsReachableAndLargeEnough) {
    const QRect defaults(80, 40, 640, 720);
    const QList<QRect> oneScreen{QRect(0, 0, 800, 800)};
    const QList<QRect> twoScreens{QRect(0, 0, 800, 800), QRect(800, 0, 1024, 768)};
    struct Case {
        const char* what;
        QRect stored;
        const QList<QRect>& screens;
        bool kept;
    };
    // The limits are tested in pairs, one pixel apart. On a screen 800 high, a top of 780 leaves
    // rows 780 to 799, just the 20 asked for, while 781 leaves 19. A left of -620 with a width of
    // 640 leaves 20 columns, -621 leaves 19. The last case is wider than the first screen but fits
    // the 1024 of the second, on which it lies.
    const std::vector<Case> cases = {
        {"inside", QRect(100, 50, 640, 480), oneScreen, true},
        {"right of the screen", QRect(900, 50, 640, 480), oneScreen, false},
        {"on a second screen", QRect(900, 50, 640, 480), twoScreens, true},
        {"above the screen", QRect(100, -600, 640, 480), oneScreen, false},
        {"a title bar's height on screen", QRect(100, 780, 640, 480), oneScreen, true},
        {"less than a title bar's height", QRect(100, 781, 640, 480), oneScreen, false},
        {"a title bar's width on screen", QRect(-620, 50, 640, 480), oneScreen, true},
        {"less than a title bar's width", QRect(-621, 50, 640, 480), oneScreen, false},
        {"smallest size", QRect(100, 50, 200, 150), oneScreen, true},
        {"too narrow", QRect(100, 50, 199, 480), oneScreen, false},
        {"too low", QRect(100, 50, 640, 149), oneScreen, false},
        {"empty", QRect(0, 0, 0, 0), oneScreen, false},
        {"as large as the screen", QRect(0, 0, 800, 800), oneScreen, true},
        {"wider than the screen", QRect(0, 50, 801, 480), oneScreen, false},
        {"taller than the screen", QRect(100, 0, 640, 801), oneScreen, false},
        {"wider than one screen, on the other", QRect(900, 50, 1000, 480), twoScreens, true},
    };
    for (const Case& c : cases) {
        // The result is the stored rectangle unchanged or the defaults as a whole; nothing is
        // shifted or trimmed to fit.
        EXPECT_EQ(CGeometryTracker::UsableRect(c.stored, c.screens, 20, defaults),
                  c.kept ? c.stored : defaults)
            << c.what;
    }
}

class GeometryTrackerTest : public ::testing::Test {
protected:
    GeometryTrackerTest()
        : m_settings(800, 800), m_tracker(new CGeometryTracker(m_frame, m_settings)) {}

    void Store(int left, int top, int width, int height) {
        // The settings take edges, not sizes: 100, 50, 500, 400 is passed on as 100, 50, 600, 450.
        m_settings.SetWindowRect(left, top, left + width, top + height);
    }
    QRect Stored() const {
        return {m_settings.GetWindowLeft(), m_settings.GetWindowTop(), m_settings.GetWindowWidth(),
                m_settings.GetWindowHeight()};
    }
    void PlaceAndShow() {
        m_tracker->Place();
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }

    // Settings and frame are declared before the tracker because its constructor is given both.
    CSettings m_settings;
    QMainWindow m_frame;
    CGeometryTracker* m_tracker;
};

TEST_F(GeometryTrackerTest, OpensAtTheStoredRectangleAndGivesBackTheSameValues) {
    Store(100, 50, 500, 400);
    // Tracking is on before the window appears, so the events of showing it are recorded too and
    // must not alter the stored values.
    m_settings.m_trackWindow = 1;
    PlaceAndShow();
    EXPECT_EQ(m_frame.pos(), QPoint(100, 50));
    EXPECT_EQ(m_frame.size(), QSize(500, 400));
    EXPECT_EQ(Stored(), QRect(100, 50, 500, 400));
}

TEST_F(GeometryTrackerTest, AnUnreachableStoredRectangleIsReplacedByTheDefaults) {
    Store(5000, 50, 500, 400);
    PlaceAndShow();
    const QRect defaults(80, 40, 640, 720); // a tenth and a twentieth of the 800 x 800 screen
    EXPECT_EQ(QRect(m_frame.pos(), m_frame.size()), defaults);
    EXPECT_EQ(Stored(), defaults);
}

// Numbers near the ends of int, as a damaged settings file holds them.
TEST_F(GeometryTrackerTest, StoredNumbersFarBeyondTheScreenGiveTheDefaults) {
    const QRect defaults(80, 40, 640, 720);
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // In the first row the right edge, 100 plus the largest int, no longer fits an int; the others
    // push the remaining edges past either end in the same way.
    const std::array<int, 4> stored[] = {{100, 50, kMax, 400},
                                         {100, kMin, 500, 400},
                                         {kMax, kMax, kMax, kMax},
                                         {kMin, 50, 500, kMax}};
    for (const auto& [left, top, width, height] : stored) {
        // The fields are set directly because Store would add left and width, which overflows for
        // these numbers.
        m_settings.m_windowLeft = left;
        m_settings.m_windowTop = top;
        m_settings.m_windowWidth = width;
        m_settings.m_windowHeight = height;
        PlaceAndShow();
        EXPECT_EQ(QRect(m_frame.pos(), m_frame.size()), defaults) << left << " " << top;
        // From the second round on the frame already stands at the defaults, so this check shows
        // that the bad numbers were replaced again.
        EXPECT_EQ(Stored(), defaults);
    }
}

TEST_F(GeometryTrackerTest, RecordsMovesAndSizesOnlyWhileTracking) {
    Store(100, 50, 500, 400);
    PlaceAndShow();
    m_frame.move(120, 60);
    QTRY_COMPARE(m_frame.pos(), QPoint(120, 60));
    // The frame has arrived at its new place by now, so an unchanged rectangle means the move was
    // ignored, not that it is still pending.
    EXPECT_EQ(Stored(), QRect(100, 50, 500, 400));

    m_settings.m_trackWindow = 1;
    m_frame.move(130, 70);
    QTRY_COMPARE(Stored().topLeft(), QPoint(130, 70));
    m_frame.resize(450, 300);
    QTRY_COMPARE(Stored(), QRect(130, 70, 450, 300));
    EXPECT_EQ(m_settings.m_windowState, 0);
}

TEST_F(GeometryTrackerTest, MaximizedAndMinimizedKeepTheLastNormalRectangle) {
    Store(100, 50, 500, 400);
    m_settings.m_trackWindow = 1;
    PlaceAndShow();

    m_frame.showMaximized();
    QTRY_COMPARE(m_settings.m_windowState, 1);
    // Waits for the new size itself, as the state may change first; only then does the next check
    // prove that the large size was not stored.
    QTRY_VERIFY(m_frame.size() != QSize(500, 400));
    EXPECT_EQ(Stored(), QRect(100, 50, 500, 400));

    m_frame.showMinimized();
    QTRY_COMPARE(m_settings.m_windowState, -1);
    EXPECT_EQ(Stored(), QRect(100, 50, 500, 400));

    m_frame.showNormal();
    QTRY_COMPARE(m_settings.m_windowState, 0);
    // The move stores a whole rectangle again, and its 500 by 400 shows that the normal size came
    // back too.
    m_frame.move(140, 80);
    QTRY_COMPARE(Stored(), QRect(140, 80, 500, 400));
}
} // namespace
