#pragma once

#include "paper/papertexts.h"

#include <QDate>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class CPedigreePaper;

// Where everything of a pedigree paper goes on one portrait page, in tenths of a point: the
// header with the animal and the breeder, the tree of ancestors (a column a generation, sires
// above dams), the genetics and the date. The printer, PDF and SVG draw the same layout. Every
// text is shortened to the room it has, so nothing runs off its box or the page.
class CPaperLayout {
public:
    static constexpr qreal kUnitsPerPoint = 10;

    struct Text {
        QRectF rect;
        QString text;
        int pixels = 0; // the font's size in the layout's units
        bool bold = false;
        bool muted = false; // what is not known, in grey
        Qt::Alignment align = Qt::AlignLeft;
    };
    struct Swatch {
        QRectF rect;
        int colour = -1;
    };

    // page: the page's size in points.
    CPaperLayout(const CPedigreePaper& paper, const CPaperTexts& texts, const QStringList& breeder,
                 QDate made, QSizeF page);

    QSizeF GetSize() const { return m_size; }
    // The face every text is drawn in, at the text's size and weight.
    static QFont Font(const Text& text);
    const std::vector<Text>& GetTexts() const { return m_texts; }
    const std::vector<Swatch>& GetSwatches() const { return m_swatches; }
    const std::vector<QRectF>& GetBoxes() const { return m_boxes; }
    const std::vector<QLineF>& GetLines() const { return m_lines; }

private:
    // One line of the font's size, shortened with an ellipsis to the width of the rect.
    void AddText(Text text);
    qreal AddHeader(const CPedigreePaper& paper, const CPaperTexts& texts,
                    const QStringList& breeder, qreal top);
    void AddTree(const CPedigreePaper& paper, const CPaperTexts& texts, const QRectF& area);
    void AddBox(const CPedigreePaper& paper, const CPaperTexts& texts, int box, const QRectF& rect,
                qreal lineHeight);
    qreal AddGenetics(const CPedigreePaper& paper, const CPaperTexts& texts, qreal top);

    QSizeF m_size;
    qreal m_margin = 0;
    std::vector<Text> m_texts;
    std::vector<Swatch> m_swatches;
    std::vector<QRectF> m_boxes;
    std::vector<QLineF> m_lines;
};
