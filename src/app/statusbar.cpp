/*
 * Shows the idle text and the three lock panes, whose state comes from m_locks. An event filter on
 * the whole application notices key and activation events; the first of them starts a zero timer,
 * which runs RefreshLocks once control is back in the event loop. m_refreshPending is set in
 * between, so that further events start no second timer.
 */
#include "app/statusbar.h"

#include "app/commandids.h"
#include "settings/stringsource.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

CStatusBar::CStatusBar(const CStringSource& strings, const CLockIndicators& locks, QWidget* parent)
    : QStatusBar(parent), m_locks(locks),
      m_idle(new QLabel(QString::fromStdString(strings.String(AFX_IDS_IDLEMESSAGE)), this)) {
    addWidget(m_idle, 1);
    // Must keep the order of LockKey, whose values index m_panes and m_paneTexts.
    const std::array<int, 3> ids{ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        m_paneTexts[i] = QString::fromStdString(strings.String(ids[i]));
        auto* pane = new QLabel(this);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // A pane keeps its width while its text comes and goes.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(m_paneTexts[i]) + 8);
        addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    RefreshLocks();
    qApp->installEventFilter(this);
}

QString CStatusBar::IdleText() const {
    return m_idle->text();
}

QString CStatusBar::PaneText(LockKey key) const {
    return m_panes[static_cast<std::size_t>(key)]->text();
}

void CStatusBar::RefreshLocks() {
    m_refreshPending = false;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const bool on = m_locks.IsOn(static_cast<LockKey>(i));
        m_panes[i]->setText(on ? m_paneTexts[i] : QString());
    }
}

bool CStatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
        // One key event passes every widget up to its window: ask the keyboard once.
        if (!m_refreshPending) {
            m_refreshPending = true;
            // With this as its context, the call is dropped if the bar is destroyed first.
            QTimer::singleShot(0, this, &CStatusBar::RefreshLocks);
        }
        break;
    default:
        break;
    }
    // The filter just watches: the base class lets the event go on to its receiver.
    return QStatusBar::eventFilter(watched, event);
}
