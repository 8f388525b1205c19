#pragma once

#include <QWidget>

#include <vector>

class CRegister;

// Three generations of an animal's ancestors to its left and all its young to its right, each
// a box with its swatch, sex and id, lines to its parents; a click on a box selects that
// animal. The boxes are as wide as the longest id shown needs at the font, up to a cap, and
// the picture as tall as its young need, so that the pane around it scrolls.
class CPedigreePicture final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGenerations = 3;
    static constexpr int kLeastRows = 8;     // the eight great-grandparents
    static constexpr int kLongestLabel = 24; // characters a box is widened for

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
    QString Label(int animal) const;
    double ShortBoxWidth() const;

    const CRegister* m_colony = nullptr;
    int m_animal = -1;
    int m_youngCount = 0;
    double m_labelWidth = 0; // of the longest label shown, at the picture's font
    std::vector<Box> m_boxes;
};
