#include "../docview/docviewfixture.h"

#include "docview/fontmeasure.h"
#include "report/windows1252.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <string>

namespace {
constexpr qint64 kFiftyMegabytes = 50 * 1000 * 1000;

class HelpFile : public DocViewFixture {
protected:
    // Help.txt of the installation: piece repeated to size bytes.
    void WriteHelp(const QByteArray& piece, qint64 size) {
        settings.m_applicationDirectory = folder.path().toStdString();
        QFile file(folder.filePath("Help.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block;
        while (block.size() < 1024 * 1024) {
            block += piece;
        }
        for (qint64 left = size; left > 0; left -= block.size()) {
            ASSERT_EQ(file.write(block.left(left)), std::min<qint64>(left, block.size()));
        }
    }

    // Reads and shows the help text; how long that took, for the log.
    void ReadAndShow(const char* what) {
        QElapsedTimer timer;
        timer.start();
        view.OnReadHelpText();
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&image);
        std::printf("%s: %d lines, read and shown in %lld ms\n", what, listing.GetLineCount(),
                    static_cast<long long>(timer.elapsed()));
    }
};

TEST_F(HelpFile, FiftyMegabytesOfProseAreReadWholeAndShown) {
    WriteHelp("The gerbil's coat colour is set by six loci, one pair of alleles each.\n",
              kFiftyMegabytes);
    ReadAndShow("50 MB of prose");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_GE(listing.GetLineCount(), kFiftyMegabytes / 72);
    EXPECT_EQ(listing.GetLine(listing.GetLineCount() - 1).substr(0, 10), "The gerbil");
}

TEST_F(HelpFile, NulBytesWithoutAnyLineFeedAreWrappedAndShown) {
    const QByteArray piece("word\0with\0nul bytes \0 ", 22);
    WriteHelp(piece, kFiftyMegabytes);
    ReadAndShow("50 MB without a line feed, with NUL bytes");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GT(listing.GetLineCount(), 1000);
    // Wrapped to the window: no line is wider than the view less its margins.
    const QFontMetrics metrics(view.GetDrawing().GetScreenFont().GetFont(), view.viewport());
    const int available = view.viewport()->width() - 10;
    for (const int i : {0, listing.GetLineCount() / 2, listing.GetLineCount() - 2}) {
        const std::string_view line = listing.GetLine(i);
        EXPECT_NE(line.find('\0'), std::string_view::npos) << i;
        EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf8(line.data(), qsizetype(line.size()))),
                  available)
            << i;
    }
}
// Help files are measured from the characters' advances rather than laid out word by word:
// the widths must be those of the laid-out text, for every pair of characters a file can
// hold and for words of them.
TEST_F(HelpFile, MeasuringByAdvancesGivesTheWidthsOfTheLaidOutText) {
    const QFont& font = view.GetDrawing().GetScreenFont().GetFont();
    const CFontMeasure measure(font, view.viewport());
    const QFontMetricsF metrics(font, view.viewport());
    std::vector<std::string> characters;
    for (int byte = 1; byte < 256; ++byte) {
        std::string text;
        CWindows1252::AppendAsUtf8(static_cast<unsigned char>(byte), text);
        characters.push_back(text);
    }
    int checked = 0;
    for (const std::string& first : characters) {
        for (const std::string& second : characters) {
            const std::string pair = first + second;
            const double laidOut = metrics.horizontalAdvance(QString::fromStdString(pair));
            ASSERT_NEAR(measure.Advance(pair), laidOut, 1e-6)
                << QString::fromStdString(pair).toUcs4().constFirst();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 255 * 255);
    for (const char* word : {"Fellfarbe", "Größe", "naïve café", "€ 5 – „Zitat“ …", "\tab"}) {
        EXPECT_EQ(measure.GetTextWidth(word),
                  qRound(metrics.horizontalAdvance(QString::fromUtf8(word))))
            << word;
    }
}
} // namespace
