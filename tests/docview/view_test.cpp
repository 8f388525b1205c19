/*
 * Drives the listing view with key presses, resizes and commands, and checks where its scroll bars
 * stand and how far they reach. After the listing has changed, the view measures it anew and
 * derives the scroll ranges and steps from the result. Expected positions are multiples of the
 * line height or the viewport's width, so they do not depend on the font found on the machine.
 * Commands that replace the text are also checked for their effect on the document's path and on
 * the scroll position.
 */
#include "docviewfixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QScrollBar>

namespace {

class View : public DocViewFixture {
protected:
    int LineHeight() const { return view.GetDrawing().LineHeight(view.viewport()); }
    // Makes the client area exactly lines line heights high.
    void SetClientLines(int lines) {
        // Resizing can make a scroll bar appear or vanish, which changes the viewport's height
        // again, so the difference is measured and applied up to three times. Once the height is
        // right, change is 0 and a further round does nothing.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int change = lines * LineHeight() - view.viewport()->height();
            view.resize(view.width(), view.height() + change);
            QApplication::processEvents();
        }
        // ASSERT leaves only this helper; the calling test records the failure and goes on.
        ASSERT_EQ(view.viewport()->height(), lines * LineHeight());
    }
    int X() const { return view.horizontalScrollBar()->value(); }
    int Y() const { return view.verticalScrollBar()->value(); }
};

TEST_F(View, KeysScrollAsTheScrollBarsDoEachOnce) {
    FillListing(300, 400);
    SetClientLines(10);
    const int h = LineHeight();
    const int cw = view.viewport()->width();
    const int maxY = view.verticalScrollBar()->maximum();
    const int maxX = view.horizontalScrollBar()->maximum();
    // The steps below go two client widths to the right, which must not run into the end of the
    // range.
    ASSERT_GT(maxX, 2 * cw);
    // Ten visible lines make a page of nine, so Page Down goes to 9 * h and then 18 * h. Left and
    // Right move by a whole client width, while Home and End change only the vertical position.
    // The last two steps press against the limits and must stay at 0.
    const struct {
        Qt::Key key;
        int x;
        int y;
    } steps[] = {
        {Qt::Key_PageDown, 0, 9 * h},   {Qt::Key_PageDown, 0, 18 * h}, {Qt::Key_Down, 0, 19 * h},
        {Qt::Key_Up, 0, 18 * h},        {Qt::Key_PageUp, 0, 9 * h},    {Qt::Key_Right, cw, 9 * h},
        {Qt::Key_Right, 2 * cw, 9 * h}, {Qt::Key_Left, cw, 9 * h},     {Qt::Key_End, cw, maxY},
        {Qt::Key_Home, cw, 0},          {Qt::Key_Left, 0, 0},          {Qt::Key_Up, 0, 0},
    };
    for (const auto& step : steps) {
        // A key handled by both the view and a scroll bar would move twice, and the first Page
        // Down would end at 18 * h instead of 9 * h.
        QTest::keyClick(&view, step.key);
        EXPECT_EQ(X(), step.x) << QKeySequence(step.key).toString().toStdString();
        EXPECT_EQ(Y(), step.y) << QKeySequence(step.key).toString().toStdString();
    }
    // The limit of 1000 ends the loop even if the key stops moving the view before the end.
    for (int i = 0; i < 1000 && X() < maxX; ++i) {
        QTest::keyClick(&view, Qt::Key_Right);
    }
    EXPECT_EQ(X(), maxX);
    // At the maximum, the right edge of the widest line meets the right edge of the window.
    EXPECT_EQ(maxX, view.GetScrollSizes().total.width() - cw);
}

TEST_F(View, PageDownInAWindowOfLessThanTwoLinesMovesOneLine) {
    FillListing(50);
    // One visible line less the one kept for overlap would be a step of 0, and Page Down would
    // never move; the step is held at one line or more.
    SetClientLines(1);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(Y(), LineHeight());
}

TEST_F(View, EmptyListingHasNoScrollRange) {
    listing.Clear();
    // The update makes the view measure the emptied listing. Only the margin of 5 pixels is left
    // as width, which needs no scroll bar.
    view.OnUpdate(false);
    EXPECT_EQ(view.GetScrollSizes().total, QSize(5, 0));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

TEST_F(View, ResizingChangesThePageStep) {
    FillListing(300);
    SetClientLines(10);
    // Ten visible lines give a step of nine and five give four, so one line of the old page stays
    // in sight.
    EXPECT_EQ(view.verticalScrollBar()->pageStep(), 9 * LineHeight());
    SetClientLines(5);
    EXPECT_EQ(view.verticalScrollBar()->pageStep(), 4 * LineHeight());
    EXPECT_EQ(view.horizontalScrollBar()->pageStep(), view.viewport()->width());
}

TEST_F(View, ColourListShowsTheTopLeftAndFreesTheDocumentsPath) {
    FillListing(300, 400);
    const QString saved = folder.filePath("report.txt");
    // Saving gives the document a path, which the colour list must then clear while the title
    // stays.
    ASSERT_TRUE(document.OnSaveDocument(saved));
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Right);
    // Both positions must have left 0, or the checks for the top left would prove nothing.
    ASSERT_GT(Y(), 0);
    ASSERT_GT(X(), 0);
    view.OnListColours();
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(listing.GetLine(0), "Velmora - Farbenliste");
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_EQ(document.GetTitle(), "report.txt");
    // The new extent is measured: the colour list is 334 lines long.
    EXPECT_EQ(view.GetScrollSizes().total.height(), listing.GetLineCount() * LineHeight());
}

TEST_F(View, NewCalculationKeepsTheVerticalPosition) {
    FillListing(2000);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QTest::keyClick(&view, Qt::Key_Right);
    const int y = Y();
    ASSERT_GT(y, 0);
    // OnNewDocument waits in a modal dialog, so the driver that presses Return has to exist before
    // the call.
    const CModalDriver confirm([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_TRUE(document.OnNewDocument());
    ASSERT_GT(listing.GetLineCount(), 20);
    // The old position is kept only because the new report is long enough to reach it; a shorter
    // one would force the view back.
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(view.GetScrollSizes().total.height(), listing.GetLineCount() * LineHeight());
}

TEST_F(View, HelpTextIsWrappedToTheWindowLessBothMargins) {
    settings.m_applicationDirectory = folder.path().toStdString();
    QFile help(folder.filePath("Help.txt"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    std::string paragraph;
    for (int i = 0; i < 200; ++i) {
        paragraph += "word" + std::to_string(i) + " ";
    }
    help.write(("Title\r\n\r\n" + paragraph + "\r\n").c_str());
    help.close();
    FillListing(300, 400);
    // Scrolls away from the top and gives the document a path, so that the reset of both can be
    // seen below.
    QTest::keyClick(&view, Qt::Key_End);
    document.OnSaveDocument(folder.filePath("report.txt"));

    view.OnReadHelpText();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Y(), 0);
    ASSERT_GT(listing.GetLineCount(), 4);
    EXPECT_EQ(listing.GetLine(0), "Title");
    // An empty line of the file is held in the listing as a single blank.
    EXPECT_EQ(listing.GetLine(1), " ");
    const QFontMetrics metrics(view.GetDrawing().GetScreenFont().GetFont(), view.viewport());
    // The margin of 5 pixels is taken off on both sides.
    const int available = view.viewport()->width() - 10;
    for (int i = 2; i < listing.GetLineCount(); ++i) {
        const QString line = QString::fromUtf8(listing.GetLine(i));
        EXPECT_LT(metrics.horizontalAdvance(line), available) << i;
        // Filled: the next word would not have fitted.
        if (i + 1 < listing.GetLineCount()) {
            // The first word of the next line, joined by a blank, must reach the limit. With 690
            // pixels available, a line of 650 is right if the blank and the next word take 40 or
            // more. The last line has no successor and may be short.
            const QString next = QString::fromUtf8(listing.GetLine(i + 1)).section(' ', 0, 0);
            EXPECT_GE(metrics.horizontalAdvance(line + " " + next), available) << i;
        }
    }
    EXPECT_EQ(document.GetPathName(), "");
}

TEST_F(View, MissingHelpFileIsReportedWithTheWarningIcon) {
    settings.m_applicationDirectory = folder.filePath("nowhere").toStdString();
    FillListing(10);
    view.OnReadHelpText();
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].style, kStyleWarning);
    EXPECT_EQ(messages.shown[0].text, "Kann Datei nicht öffnen:\n" +
                                          folder.filePath("nowhere").toStdString() + "/Help.txt");
    // The ten old lines are gone although no new text could be read: a failed read leaves an empty
    // listing.
    EXPECT_EQ(listing.GetLineCount(), 0);
    EXPECT_EQ(view.GetScrollSizes().total, QSize(5, 0));
}
} // namespace
