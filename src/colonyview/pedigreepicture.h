#pragma once

#include <QWidget>

#include <vector>

class CRegister;

// Three generations of an animal's ancestors to its left and its young to its right, each a
// box with its swatch, sex and id, lines to its parents; a click on a box selects that animal.
class CPedigreePicture final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGenerations = 3;
    static constexpr int kMaxYoung = 8; // the rest are counted in the last box

    explicit CPedigreePicture(QWidget* parent = nullptr);

    // The animal (-1 for none) of the register as it is now; the register must outlive the
    // picture's next Show.
    void Show(const CRegister& colony, int animal);
    // The picture takes the width it is given, its boxes narrower down to the least.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    struct Box {
        int animal = -1; // -1: not recorded
        QRectF place;
        int parentBox[2] = {-1, -1}; // boxes of the sire and the dam drawn
    };
    const std::vector<Box>& Boxes() const { return m_boxes; }

signals:
    void AnimalClicked(int animal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    // Wide enough for the ids of a small colony; the least still shows a swatch and the sex.
    QSizeF NaturalBoxSize() const;
    QSizeF LeastBoxSize() const;
    QSizeF BoxSize() const;
    QFont DrawingFont() const;

    const CRegister* m_colony = nullptr;
    int m_animal = -1;
    int m_moreYoung = 0;
    std::vector<Box> m_boxes;
};
