/*
 * Shows one status text, with or without a busy bar, and hides itself when cleared. The bar's own
 * hidden flag is the only record of being busy.
 */
#include "colonyview/statusline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

CStatusLine::CStatusLine(QWidget* parent)
    : QWidget(parent), m_text(new QLabel(this)), m_busy(new QProgressBar(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text->setTextFormat(Qt::PlainText); // it may name animals of the file
    m_text->setWordWrap(true);
    // An empty range makes Qt show a moving bar without a percentage.
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
    layout->addWidget(m_busy);
    layout->addWidget(m_text, 1);
    Clear();
}

void CStatusLine::ShowBusy(const QString& text) {
    m_text->setText(text);
    m_busy->show();
    show();
}

void CStatusLine::ShowText(const QString& text) {
    m_text->setText(text);
    m_busy->hide();
    show();
}

void CStatusLine::Clear() {
    m_text->clear();
    m_busy->hide();
    hide();
}

QString CStatusLine::GetText() const {
    return m_text->text();
}

bool CStatusLine::IsBusy() const {
    // isHidden tells of an explicit hide only, so the answer holds even while the window itself is
    // not shown.
    return !m_busy->isHidden();
}
