#pragma once

#include "app/lockindicators.h"

#include <QStatusBar>

#include <array>

class CStringSource;
class QLabel;

// The frame's status bar: the message pane with the idle text (menu prompts cover it while a
// menu item is highlighted) and the CAP, NUM and SCRL panes, which show their text while the
// lock is on. The panes follow the keyboard on every key event and when a window activates.
class CStatusBar : public QStatusBar {
    Q_OBJECT

public:
    CStatusBar(const CStringSource& strings, const CLockIndicators& locks, QWidget* parent);

    QString IdleText() const;
    // The text a lock pane shows now: its resource text while the lock is on, else empty.
    QString PaneText(LockKey key) const;
    void RefreshLocks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const CLockIndicators& m_locks;
    QLabel* m_idle;
    std::array<QLabel*, 3> m_panes{};
    std::array<QString, 3> m_paneTexts;
    bool m_refreshPending = false;
};
