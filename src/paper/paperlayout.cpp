/*
 * Places the parts of a pedigree page as plain lists of texts, swatches, boxes and lines, in units
 * of kUnitsPerPoint to the point. The constructor works from both ends: the header runs down from
 * the top margin, the date and the genetics section are measured up from the bottom, and the tree
 * takes the height left between. Text goes through AddText, which trims it to its width, so long
 * names cannot run into their neighbours. Font supplies the metrics used for measuring, so a
 * change to it moves the whole page.
 */
#include "paper/paperlayout.h"

#include "breeding/pedigreepaper.h"
#include "inference/fractiontext.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
// Half an inch, as a point is 1/72 inch. The sizes and gaps below are in layout units as well,
// font pixels included, so they can be added to each other directly.
constexpr qreal kMargin = 36 * CPaperLayout::kUnitsPerPoint;
constexpr int kTitlePixels = 170;
constexpr int kHeadingPixels = 115;
constexpr int kTextPixels = 95;
constexpr int kSmallPixels = 80;
// The tree's boxes: their font is as large as their height allows, within these.
constexpr int kLeastBoxPixels = 50;
constexpr int kMostBoxPixels = 95;
constexpr qreal kColumnGap = 120;
constexpr qreal kSectionGap = 160;
constexpr qreal kBoxPadding = 25;
// DejaVu Sans's line height as a share of its size.
constexpr qreal kLineShare = 1.17;

QString Decimal(const mpq_class& value) {
    return QString::fromStdString(CFractionText::Decimal(value, 4));
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

qreal LineHeight(int pixels) {
    return QFontMetricsF(CPaperLayout::Font({{}, {}, pixels})).height();
}
} // namespace

QFont CPaperLayout::Font(const Text& text) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    // Without shaping there are no ligatures: "ffi" stays three letters a reader of the PDF
    // can search for.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    // Qt refuses a pixel size of zero or less, so the size is kept at 1 or more.
    font.setPixelSize(std::max(1, text.pixels));
    font.setBold(text.bold);
    return font;
}

CPaperLayout::CPaperLayout(const CPedigreePaper& paper, const CPaperTexts& texts,
                           const QStringList& breeder, QDate made, QSizeF page)
    : m_size(page * kUnitsPerPoint), m_margin(kMargin) {
    // The header's height depends on how many fields and breeder lines there are, so its returned
    // bottom sets where the tree may start.
    const qreal top = AddHeader(paper, texts, breeder, m_margin);
    const qreal dateHeight = LineHeight(kSmallPixels);
    const qreal dateTop = m_size.height() - m_margin - dateHeight;
    AddText({QRectF(m_margin, dateTop, m_size.width() - 2 * m_margin, dateHeight),
             texts.made.arg(made.toString(texts.dateFormat)), kSmallPixels, false, true});
    // Counts the heading, the likely genotype, the inbreeding line and one line per carried
    // allele, or one line saying nothing is hidden. With two alleles that is 5: the heading,
    // measured apart below, and 4 text lines. AddGenetics must write exactly as many lines, or the
    // section runs into the date or leaves a gap above it.
    const std::size_t geneticsLines = 3 + std::max<std::size_t>(1, paper.GetCarried().size());
    const qreal geneticsTop = dateTop - kSectionGap - LineHeight(kHeadingPixels) -
                              static_cast<qreal>(geneticsLines - 1) * LineHeight(kTextPixels);
    AddGenetics(paper, texts, geneticsTop);
    AddTree(paper, texts,
            QRectF(m_margin, top, m_size.width() - 2 * m_margin, geneticsTop - kSectionGap - top));
}

void CPaperLayout::AddText(Text text) {
    const QFontMetricsF metrics(Font(text));
    // Only the width given by the caller limits the text. The height is replaced by the font's
    // own, while the top stays where the caller put it.
    text.text = metrics.elidedText(text.text, Qt::ElideRight, text.rect.width());
    text.rect.setHeight(metrics.height());
    m_texts.push_back(std::move(text));
}

qreal CPaperLayout::AddHeader(const CPedigreePaper& paper, const CPaperTexts& texts,
                              const QStringList& breeder, qreal top) {
    const qreal width = m_size.width() - 2 * m_margin;
    // Box 0 is the animal the paper is about; its ancestors follow.
    const CPedigreePaper::Box& animal = paper.GetBoxes().front();
    const qreal titleHeight = LineHeight(kTitlePixels);
    AddText({QRectF(m_margin, top, width, titleHeight), texts.title.arg(FromUtf8(animal.id)),
             kTitlePixels, true});
    top += titleHeight + 60;
    // The animal on the left, the breeder on the right.
    const qreal line = LineHeight(kTextPixels);
    // The left column takes 60% of the width and the breeder's lines the other 40%.
    const qreal left = width * 0.6;
    qreal y = top;
    AddText(
        {QRectF(m_margin, y, left, line), texts.sex.arg(FromUtf8(paper.GetSex())), kTextPixels});
    y += line;
    // The label is made without the colour's name so that its width can be measured: the swatch
    // goes right after it, and the name after the swatch as a text of its own.
    const QString colourLabel = texts.colour.arg(QString());
    const qreal labelWidth =
        QFontMetricsF(Font({{}, {}, kTextPixels})).horizontalAdvance(colourLabel);
    AddText({QRectF(m_margin, y, labelWidth, line), colourLabel, kTextPixels});
    const qreal swatchSide = line * 0.8;
    m_swatches.push_back(
        {QRectF(m_margin + labelWidth, y + (line - swatchSide) / 2, swatchSide, swatchSide),
         animal.colourIndex});
    const qreal nameLeft = labelWidth + swatchSide + 40;
    AddText({QRectF(m_margin + nameLeft, y, left - nameLeft, line),
             animal.colour.empty() ? texts.notRecorded : FromUtf8(animal.colour), kTextPixels,
             false, animal.colour.empty()});
    y += line;
    if (!animal.genotype.empty()) {
        AddText({QRectF(m_margin, y, left, line), FromUtf8(animal.genotype), kTextPixels});
        y += line;
    }
    for (const CPedigreePaper::Field& field : paper.GetFields()) {
        AddText({QRectF(m_margin, y, left, line), FromUtf8(field.name + ": " + field.value),
                 kTextPixels});
        y += line;
    }
    // The breeder's lines start again at the same top as the animal's, so the two columns grow
    // independently and the longer one decides the value returned.
    qreal right = top;
    for (int at = 0; at < breeder.size(); ++at) {
        AddText({QRectF(m_margin + left, right, width - left, line), breeder[at], kTextPixels,
                 at == 0, false, Qt::AlignRight});
        right += line;
    }
    return std::max(y, right) + kSectionGap;
}

void CPaperLayout::AddTree(const CPedigreePaper& paper, const CPaperTexts& texts,
                           const QRectF& area) {
    const int generations = paper.GetGenerations();
    const int columns = generations + 1;
    // There is one gap fewer than there are columns: an area 7000 wide with 4 generations has 5
    // columns and 4 gaps, so each column is (7000 - 480) / 5 = 1304 wide.
    const qreal columnWidth = (area.width() - (columns - 1) * kColumnGap) / columns;
    // The headings' size is the one at which the longest fits its column.
    qreal widest = 0;
    for (int column = 0; column < columns; ++column) {
        widest = std::max(
            widest, QFontMetricsF(Font({{}, {}, kSmallPixels}))
                        .horizontalAdvance(texts.generations[static_cast<std::size_t>(column)]));
    }
    // Shrinks in proportion: a heading 1600 wide at size 80 in a column of 1200 gives 80 * 1200 /
    // 1600 = 60. All columns share the size. At the lower limit of 50 a heading may still be too
    // wide, and AddText then shortens it.
    const int headingPixels =
        widest > columnWidth
            ? std::max(kLeastBoxPixels, static_cast<int>(kSmallPixels * columnWidth / widest))
            : kSmallPixels;
    const qreal headingHeight = LineHeight(headingPixels);
    for (int column = 0; column < columns; ++column) {
        AddText({QRectF(area.left() + column * (columnWidth + kColumnGap), area.top(), columnWidth,
                        headingHeight),
                 texts.generations[static_cast<std::size_t>(column)], headingPixels, false, true});
    }
    const qreal treeTop = area.top() + headingHeight + 40;
    const qreal treeHeight = area.bottom() - treeTop;
    // Three lines a box in the last column, with room between the boxes.
    const qreal lastSlot = treeHeight / std::pow(2.0, generations);
    // The last column is the most crowded, so it sets the line height for the whole tree. A tree
    // 6400 high with 4 generations has slots of 400 there: (340 - 50) / 3 is about 96.7, within
    // the limits of 58.5 and 111.15. With 5 generations the slots are 200 and the result of 40 is
    // raised to 58.5, so three lines no longer fit and AddBox leaves out what does not.
    const qreal lineHeight = std::clamp((lastSlot * 0.85 - 2 * kBoxPadding) / 3,
                                        kLeastBoxPixels * kLineShare, kMostBoxPixels * kLineShare);
    std::vector<QRectF> placed;
    for (int column = 0; column < columns; ++column) {
        const int boxes = 1 << column;
        const qreal slot = treeHeight / boxes;
        const qreal boxHeight = std::min(slot * 0.85, 3 * lineHeight + 2 * kBoxPadding);
        for (int at = 0; at < boxes; ++at) {
            // Boxes are numbered column by column from the top: column 2 has 4 boxes, numbered 3
            // to 6. The paper's boxes must follow the same numbering, with an entry for every
            // place in the tree.
            const int box = boxes - 1 + at;
            // Each box is centred in its slot, and a slot spans the two slots of the parents in
            // the next column, so a young stands midway between its sire and dam.
            const QRectF rect(area.left() + column * (columnWidth + kColumnGap),
                              treeTop + slot * at + (slot - boxHeight) / 2, columnWidth, boxHeight);
            placed.push_back(rect);
            AddBox(paper, texts, box, rect, lineHeight);
        }
    }
    // Each young joined to its two parents.
    for (std::size_t box = 0; 2 * box + 2 < placed.size(); ++box) {
        const QRectF& young = placed[box];
        const QRectF& sire = placed[2 * box + 1];
        const QRectF& dam = placed[2 * box + 2];
        // The lines meet in the middle of the gap: one out from the young, one upright from the
        // sire's height to the dam's, and one in to each parent.
        const qreal joint = young.right() + kColumnGap / 2;
        m_lines.emplace_back(young.right(), young.center().y(), joint, young.center().y());
        m_lines.emplace_back(joint, sire.center().y(), joint, dam.center().y());
        m_lines.emplace_back(joint, sire.center().y(), sire.left(), sire.center().y());
        m_lines.emplace_back(joint, dam.center().y(), dam.left(), dam.center().y());
    }
}

void CPaperLayout::AddBox(const CPedigreePaper& paper, const CPaperTexts& texts, int box,
                          const QRectF& rect, qreal lineHeight) {
    m_boxes.push_back(rect);
    const CPedigreePaper::Box& animal = paper.GetBoxes()[static_cast<std::size_t>(box)];
    const int pixels = static_cast<int>(lineHeight / kLineShare);
    const qreal inner = rect.width() - 2 * kBoxPadding;
    const qreal left = rect.left() + kBoxPadding;
    qreal y = rect.top() + kBoxPadding;
    // An ancestor that is not known keeps its box and its joining lines, so the tree has the same
    // shape whatever is recorded.
    if (animal.animal < 0) {
        AddText({QRectF(left, y, inner, lineHeight), texts.unknown, pixels, false, true});
        return;
    }
    AddText({QRectF(left, y, inner, lineHeight), FromUtf8(animal.id), pixels, true});
    y += lineHeight;
    // A line is written only if it ends within the box, and it may use the bottom padding. The
    // extra 1 absorbs rounding where the lines fill the box exactly. In a box 170 high with lines
    // of 58.5, the colour ends at 142 and is kept; the genotype would end at 200.5 and is dropped.
    if (y + lineHeight > rect.bottom() + 1) {
        return;
    }
    const qreal side = lineHeight * 0.75;
    m_swatches.push_back(
        {QRectF(left, y + (lineHeight - side) / 2, side, side), animal.colourIndex});
    AddText({QRectF(left + side + 30, y, inner - side - 30, lineHeight),
             animal.colour.empty() ? texts.notRecorded : FromUtf8(animal.colour), pixels, false,
             animal.colour.empty()});
    y += lineHeight;
    if (!animal.genotype.empty() && y + lineHeight <= rect.bottom() + 1) {
        AddText({QRectF(left, y, inner, lineHeight), FromUtf8(animal.genotype), pixels});
    }
}

qreal CPaperLayout::AddGenetics(const CPedigreePaper& paper, const CPaperTexts& texts, qreal top) {
    const qreal width = m_size.width() - 2 * m_margin;
    const qreal heading = LineHeight(kHeadingPixels);
    AddText({QRectF(m_margin, top, width, heading), texts.genetics, kHeadingPixels, true});
    top += heading;
    const qreal line = LineHeight(kTextPixels);
    // Moves top down with each line, so the order of the calls below is the order on the page.
    const auto add = [&](const QString& text) {
        AddText({QRectF(m_margin, top, width, line), text, kTextPixels});
        top += line;
    };
    // A chance the inference could only approximate says so.
    const auto chance = [&texts](const mpq_class& value, bool approximate) {
        return approximate ? texts.approximate.arg(Decimal(value)) : Decimal(value);
    };
    add(texts.likely.arg(FromUtf8(paper.GetLikelyGenotype()),
                         chance(paper.GetLikelyChance(), paper.IsLikelyApproximate())));
    for (const CPedigreePaper::Chance& carried : paper.GetCarried()) {
        add(texts.carries.arg(FromUtf8(carried.allele),
                              chance(carried.probability, carried.approximate)));
    }
    // Stands in for the empty list with a single line, which the constructor has already allowed
    // for in its count.
    if (paper.GetCarried().empty()) {
        add(texts.nothingHidden);
    }
    add(texts.inbreeding.arg(Decimal(paper.GetInbreeding()),
                             FromUtf8(CFractionText::Fraction(paper.GetInbreeding()))));
    return top;
}
