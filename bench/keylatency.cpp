/*
 * Times one key press by filtering the events of the whole application. Press posts the key and
 * runs a nested event loop; eventFilter, called from inside that loop, notes the press reaching
 * its target, then a paint in the watched window, and quits the loop. The fields they share are
 * set afresh for each press.
 */
#include "keylatency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kTimeout = 1000; // milliseconds
} // namespace

CKeyLatency::CKeyLatency(const QWidget& window) : m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

CKeyLatency::~CKeyLatency() {
    QCoreApplication::instance()->removeEventFilter(this);
}

double CKeyLatency::Press(QWidget& target, int key, const QString& text) {
    QEventLoop loop;
    m_target = &target;
    m_loop = &loop;
    m_handled = false;
    m_painted = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::postEvent(&target,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(&target,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    // Ends the loop when the key brings no repaint; m_painted is then still false and the result
    // is -1.0.
    timeout.start(kTimeout);
    loop.exec();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    m_loop = nullptr;
    m_target = nullptr;
    return m_painted ? elapsed : -1.0;
}

bool CKeyLatency::eventFilter(QObject* watched, QEvent* event) {
    if (m_loop == nullptr) {
        return false;
    }
    // Paints seen before the press is delivered don't count, as they can't be its result.
    if (event->type() == QEvent::KeyPress && watched == m_target) {
        m_handled = true;
    } else if (event->type() == QEvent::Paint && m_handled && !m_painted) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() == &m_window) {
            // Queued: the loop ends once this paint and the rest of its repaint are done.
            m_painted = true;
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    }
    // Events are only observed: false lets them go on to their receivers.
    return false;
}
