#pragma once

#include <QObject>
#include <QString>

class QEventLoop;
class QWidget;

// A key timed as a user feels it: from posting its press and release until a paint in the
// window after the press was handled has ended, the event loop running all the while, so that
// whatever the GUI thread had queued ahead of the key counts too.
class CKeyLatency final : public QObject {
public:
    explicit CKeyLatency(const QWidget& window);
    ~CKeyLatency() override;
    CKeyLatency(const CKeyLatency&) = delete;
    CKeyLatency& operator=(const CKeyLatency&) = delete;

    // Milliseconds, or a negative value when nothing was painted within a second.
    double Press(QWidget& target, int key, const QString& text = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& m_window;
    const QObject* m_target = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_handled = false; // the press reached its widget
    bool m_painted = false;
};
