/*
 * Checks how a listing is measured and painted, with an in-memory image in place of a window.
 * Tests add lines to the listing after the drawing was built on it, so the drawing has to read the
 * listing as it stands at each call. Widths are compared with Qt's own font metrics, painting with
 * the pixels of an image that starts out magenta. Text begins 5 pixels from the left, and this
 * margin is part of every measured width.
 */
#include "docview/listingdrawing.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

// The rows of image holding any pixel that is not the blank fill.
std::vector<int> InkedRows(const QImage& image) {
    // The rows come out in ascending order without repeats, so front() is the topmost painted row
    // and back() the lowest.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::magenta).rgb()) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

class Drawing : public ::testing::Test {
protected:
    Drawing() : drawing(listing, QPalette()) {}

    int LineHeight() const { return drawing.LineHeight(&image); }
    int Advance(const QString& text) const {
        return QFontMetrics(drawing.GetScreenFont().GetFont(), &image).horizontalAdvance(text);
    }
    // Paints area of the listing (listing coordinates) into an image of the area's size.
    QImage Paint(const QRect& area) {
        // Moves the listing point at the area's top left to pixel (0, 0). Whatever is drawn
        // outside the area falls off the image, so this helper cannot reveal overdrawing.
        QImage out = Blank(area.width(), area.height());
        QPainter painter(&out);
        painter.translate(-area.left(), -area.top());
        drawing.Draw(painter, area);
        return out;
    }

    // Must stay above drawing: members are built in the order of declaration, and drawing is
    // constructed from the listing.
    CListing listing;
    CListingDrawing drawing;
    // Only a device to measure fonts against; its resolution turns point sizes into pixels.
    QImage image = Blank(10, 10);
};

TEST_F(Drawing, ScreenAndPrintFontsResolveToAFixedPitchFace) {
    for (const CListingFont* font : {&drawing.GetScreenFont(), &drawing.GetPrintFont()}) {
        const QFontMetricsF metrics(font->GetFont(), &image);
        EXPECT_GT(metrics.horizontalAdvance("i"), 0);
        EXPECT_EQ(metrics.horizontalAdvance("i"), metrics.horizontalAdvance("W"));
        EXPECT_EQ(metrics.horizontalAdvance(" "), metrics.horizontalAdvance("W"));
        EXPECT_FALSE(QFontInfo(font->GetFont()).family().isEmpty());
        // families() returns the names asked for, QFontInfo the face really found. They may differ
        // from machine to machine, but the pitch has to be fixed with either.
        EXPECT_EQ(font->GetFont().families().constFirst(), "Courir New");
        EXPECT_EQ(font->GetFont().weight(), QFont::Normal);
    }
    EXPECT_EQ(drawing.GetScreenFont().GetFont().pointSizeF(), 10.0);
    EXPECT_EQ(drawing.GetPrintFont().GetFont().pointSizeF(), 12.0);
}

TEST_F(Drawing, EmptyListingMeasuresFiveByZeroAndDrawsNothing) {
    EXPECT_EQ(drawing.MeasureScreen(&image), QSize(5, 0));
    EXPECT_TRUE(InkedRows(Paint(QRect(0, 0, 100, 100))).empty());
}

TEST_F(Drawing, TotalIsTheWidestLinePlusTheMarginByAllLines) {
    listing.AddLine("short");
    listing.AddLine("the widest line of all");
    listing.AddLine("");
    // Five characters in nine UTF-8 bytes. The empty line above adds nothing to the width but
    // counts as a full line in the height.
    listing.AddLine("äöü ß");
    const QSize total = drawing.MeasureScreen(&image);
    EXPECT_EQ(total.width(), Advance("the widest line of all") + 5);
    EXPECT_EQ(total.height(), 4 * LineHeight());
}

TEST_F(Drawing, PageIsOneLineLessThanFitsAndNeverLessThanOneLine) {
    const int h = LineHeight();
    // The page is the number of whole lines less one, but at least one. A height of 10 * h + h - 1
    // still holds 10 whole lines and gives 9; heights of h and 0 would give 0 and -1 and are
    // raised to 1.
    const struct {
        int clientHeight;
        int pageLines;
    } cases[] = {{2 * h, 1}, {3 * h, 2},     {10 * h, 9}, {10 * h + h - 1, 9},
                 {h, 1},     {2 * h - 1, 1}, {0, 1}};
    for (const auto& c : cases) {
        const ScrollSizes sizes = drawing.ComputeScrollSizes(&image, 333, c.clientHeight);
        EXPECT_EQ(sizes.page, QSize(333, c.pageLines * h)) << c.clientHeight;
        EXPECT_EQ(sizes.line, QSize(333, h)) << c.clientHeight;
    }
}

TEST_F(Drawing, DrawsOnlyTheLinesThatMeetTheArea) {
    for (int i = 0; i < 40; ++i) {
        listing.AddLine("WWWWWWWWWW " + std::to_string(i));
    }
    drawing.MeasureScreen(&image);
    const int h = LineHeight();
    // No clip is set: a line drawn outside the area would ink the image outside it.
    QImage out = Blank(300, 40 * h);
    {
        QPainter painter(&out);
        drawing.Draw(painter, QRect(0, 7 * h, 300, 2 * h));
    }
    const std::vector<int> rows = InkedRows(out);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 7 * h);
    EXPECT_LT(rows.back(), 9 * h);
    // The opaque background fills the cells of both lines.
    EXPECT_EQ(out.pixel(5, 7 * h), QPalette().color(QPalette::Base).rgb());
    // Column 4 is the last one of the margin and stays unpainted; the text cells begin at column
    // 5.
    EXPECT_EQ(out.pixel(4, 7 * h), QColor(Qt::magenta).rgb());
}

TEST_F(Drawing, MeasuresAndDrawsALineOfMegabytesPieceByPiece) {
    const std::size_t length = 2 * 1024 * 1024;
    std::string line(length, 'x');
    // Four characters of two bytes each: the line has length + 4 characters but length + 8 bytes,
    // so a width taken from bytes would be four advances too large.
    line += "ÄÄÄÄ";
    listing.AddLine("short");
    listing.AddLine(line);
    const double advance =
        QFontMetricsF(drawing.GetScreenFont().GetFont(), &image).horizontalAdvance("x");
    // The advance stays fractional until the product is rounded. An error of only 0.1 pixel per
    // character would add up to about 209,000 pixels over this line.
    const int end = 5 + static_cast<int>(std::lround(static_cast<double>(length + 4) * advance));
    EXPECT_NEAR(drawing.MeasureScreen(&image).width(), end, 1);
    // The far end of the long line is drawn where it belongs, and nothing after it.
    const int h = LineHeight();
    // The second line's last stretch, from 30 to 3 pixels before its computed end.
    const std::vector<int> atEnd = InkedRows(Paint(QRect(end - 30, h, 28, h)));
    EXPECT_FALSE(atEnd.empty());
    EXPECT_TRUE(InkedRows(Paint(QRect(end + 2, 0, 50, 2 * h))).empty());
}
} // namespace
