/*
 * Keeps a window's geometry in step with the settings, in both directions. Place reads the stored
 * rectangle, lets UsableRect accept it or fall back to the defaults, and applies the outcome to
 * the frame. Afterwards the event filter watches the frame: TakeState stores its state, and Record
 * its rectangle while that state is normal.
 */
#include "app/geometrytracker.h"

#include "settings/settings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cstdlib>

namespace {
constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 150;
} // namespace

// The frame is also the QObject parent, so the tracker is destroyed with it.
CGeometryTracker::CGeometryTracker(QWidget& frame, CSettings& settings)
    : QObject(&frame), m_frame(frame), m_settings(settings) {
    m_frame.installEventFilter(this);
}

QRect CGeometryTracker::UsableRect(const QRect& stored, const QList<QRect>& available,
                                   int titleBarHeight, const QRect& defaults) {
    if (stored.width() < kMinimumWidth || stored.height() < kMinimumHeight) {
        return defaults;
    }
    for (const QRect& area : available) {
        // A window larger than the screen cannot be seen whole.
        if (stored.width() > area.width() || stored.height() > area.height()) {
            continue;
        }
        // With a title bar of 30 and a screen 1920 wide, a window at left 1900 overlaps by 20 and
        // is refused; at 1890 it overlaps by 30 and is kept, if the height allows.
        const QRect overlap = stored.intersected(area);
        if (overlap.width() >= titleBarHeight && overlap.height() >= titleBarHeight) {
            return stored;
        }
    }
    return defaults;
}

void CGeometryTracker::Place() {
    // Stored numbers far beyond any widget's size would put a QRect's arithmetic past the
    // range of int: such a window is off every screen, and the empty rectangle says so.
    const auto fits = [](int origin, int extent) {
        // The sum is made in long long, since an origin near the limit of int plus an extent would
        // overflow.
        const long long end = static_cast<long long>(origin) + extent;
        return std::abs(static_cast<long long>(origin)) <= QWIDGETSIZE_MAX &&
               std::abs(end) <= QWIDGETSIZE_MAX;
    };
    const int left = m_settings.GetWindowLeft();
    const int top = m_settings.GetWindowTop();
    const int width = m_settings.GetWindowWidth();
    const int height = m_settings.GetWindowHeight();
    // The empty rectangle is narrower than the minimum, so UsableRect answers with the defaults.
    const QRect stored =
        fits(left, width) && fits(top, height) ? QRect(left, top, width, height) : QRect();
    QList<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens()) {
        available.append(screen->availableGeometry());
    }
    // The defaults as a fresh record computes them from the primary screen.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const CSettings fresh(screen.width(), screen.height());
    const QRect defaults(fresh.GetWindowLeft(), fresh.GetWindowTop(), fresh.GetWindowWidth(),
                         fresh.GetWindowHeight());
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect rect = UsableRect(stored, available, titleBar, defaults);
    if (rect != stored || stored.isNull()) {
        // QRect's right() is left + width - 1, so the edges are summed here: left 100 and width
        // 800 give 900, not 899.
        m_settings.SetWindowRect(rect.left(), rect.top(), rect.left() + rect.width(),
                                 rect.top() + rect.height());
    }
    // move() places the window with its frame and resize() sets the size without it, the same
    // measures that Record reads back through pos() and size().
    m_frame.move(rect.topLeft());
    m_frame.resize(rect.size());
}

void CGeometryTracker::Record() {
    const QPoint pos = m_frame.pos();
    const QSize size = m_frame.size();
    m_settings.SetWindowRect(pos.x(), pos.y(), pos.x() + size.width(), pos.y() + size.height());
}

void CGeometryTracker::TakeState() {
    const Qt::WindowStates state = m_frame.windowState();
    // Tested first because a minimized window can carry the maximized flag as well. Neither this
    // branch nor the next touches the stored rectangle.
    if (state & Qt::WindowMinimized) {
        m_settings.m_windowState = -1;
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        m_settings.m_windowState = 1;
    } else {
        m_settings.m_windowState = 0;
        Record();
    }
}

bool CGeometryTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_frame && m_settings.m_trackWindow == 1) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            TakeState();
            break;
        case QEvent::Move:
            // Both the state last stored and the window's present one must be normal; otherwise a
            // move that comes with a change of state could overwrite the normal rectangle.
            if (m_settings.m_windowState == 0 &&
                (m_frame.windowState() &
                 (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
                Record();
            }
            break;
        default:
            break;
        }
    }
    // The event is only observed: the base class's answer lets it go on to the frame.
    return QObject::eventFilter(watched, event);
}
