#pragma once

#include <QObject>

class QAbstractItemView;
class QWidget;

// A cell's tool tip: the model's own for the cell, else the cell's text where the column is
// too narrow for it; shown as written, as every text of the file is, never read as markup.
class CElidedTips final : public QObject {
    Q_OBJECT

public:
    explicit CElidedTips(QAbstractItemView& view);

    // The width a cell's text and its icon take, as the view draws them.
    static int TextWidth(const QAbstractItemView& view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& m_view;
    QWidget* m_viewport; // the view's, which it deletes
};
