#include "colonyview/elidedtips.h"

#include "colonyview/showntext.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolTip>

CElidedTips::CElidedTips(QAbstractItemView& view)
    : QObject(&view), m_view(view), m_viewport(view.viewport()) {
    m_viewport->installEventFilter(this);
}

int CElidedTips::TextWidth(const QAbstractItemView& view, const QModelIndex& index) {
    const QFontMetrics metrics = view.fontMetrics();
    const QVariant decoration = index.data(Qt::DecorationRole);
    const int icon = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>().width() : 0;
    // The style's margins on either side of the text and the icon, a character at most.
    return metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + icon +
           2 * metrics.averageCharWidth();
}

bool CElidedTips::eventFilter(QObject* watched, QEvent* event) {
    // The viewport still has events while the view is torn down: the view is not asked then.
    if (event->type() != QEvent::ToolTip || watched != m_viewport) {
        return QObject::eventFilter(watched, event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = m_view.indexAt(help->pos());
    if (!index.isValid()) {
        return false;
    }
    const QRect cell = m_view.visualRect(index);
    QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty() && TextWidth(m_view, index) > cell.width()) {
        tip = index.data(Qt::DisplayRole).toString();
    }
    if (tip.isEmpty()) {
        return false;
    }
    QToolTip::showText(help->globalPos(), CShownText::Tip(tip), m_view.viewport(), cell);
    return true;
}
