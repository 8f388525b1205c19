#pragma once

#include <QTreeWidget>

#include <vector>

// A list of rows as tall as its rows, never scrolling: inside a scroll area of its own a
// second scroll bar would hide the last column. Each column keeps its contents' width but
// one, the elastic column, which gives way to a narrow tree down to its least width.
class CFittedTree final : public QTreeWidget {
    Q_OBJECT

public:
    CFittedTree(int columns, int elastic, int leastElastic, QWidget* parent = nullptr);

    // After the rows changed: measures the columns and the height again.
    void Fit();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceColumns();
    int Frame() const { return 2 * frameWidth(); }

    int m_elastic;
    int m_leastElastic;
    std::vector<int> m_widths; // of the contents of each column
    int m_height = 0;          // of all rows
};
