/*
 * Checks the chart as it is laid out and saved: the pixels of the PNG, the markup of the SVG, the
 * refusal of bad paths and the rectangles of the layout. The data from Cross either goes through
 * CChartExport::Save and is read back from the file, or goes into a CChartLayout whose places are
 * measured. Bars are matched by position, so layout and SVG must keep the order of the sets and of
 * the bars within them. Text is measured with the font and device that the layout was given, since
 * widths from another resolution would not compare.
 */
#include "chart/chartexport.h"
#include "chart/chartlayout.h"
#include "chart/chartpainter.h"
#include "chartfixture.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
struct SvgBar {
    QString title;
    QString fill;
};

// The groups of class "bar": their title and the fill of their rect of class "bar". Fails
// the test on XML that is not well-formed.
std::vector<SvgBar> SvgBars(const QByteArray& svg) {
    std::vector<SvgBar> bars;
    QXmlStreamReader reader(svg);
    bool inBar = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString cls = reader.attributes().value("class").toString();
            if (reader.name() == u"g" && cls == "bar") {
                inBar = true;
                bars.emplace_back();
            } else if (inBar && reader.name() == u"title") {
                // Reads up to the title's end tag, so the loop goes on behind the title.
                bars.back().title = reader.readElementText();
            } else if (inBar && reader.name() == u"rect" && cls == "bar") {
                // Other rectangles in the group have a different class and are passed over.
                bars.back().fill = reader.attributes().value("fill").toString();
            }
        } else if (reader.isEndElement() && reader.name() == u"g") {
            // The end of any group ends the bar, so a bar's title and rect must not come after a
            // nested group.
            inBar = false;
        }
    }
    // atEnd() is also true after a parse error, so malformed XML ends the loop quietly and shows
    // only here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return bars;
}

// Gives "#rrggbb" in lower case, the spelling the fill attribute is compared with; alpha is
// ignored.
QString Hex(std::uint32_t rgb) {
    return QColor::fromRgb(rgb).name(QColor::HexRgb);
}

using ChartExportTest = ChartFixture;

TEST_F(ChartExportTest, PngBarsCarryTheSwatchColours) {
    const QTemporaryDir folder;
    const CChartData data = Cross(kWorstParent1, kWorstParent2);
    ASSERT_EQ(data.GetSets().size(), 2U);
    // The capital suffix shows that case does not matter, and reading with the format named proves
    // that the content is PNG.
    const QString path = folder.filePath("chart.PNG");
    std::string error;
    ASSERT_TRUE(CChartExport::Save(data, path, error)) << error;
    const QImage image(path, "PNG");
    ASSERT_FALSE(image.isNull());
    // Laid out a second time, apart from the one in Save; the pixel checks below hold only if both
    // come out the same.
    const CChartLayout layout = CChartExport::Layout(data);
    EXPECT_EQ(image.size(), layout.GetSize());
    EXPECT_GE(image.width(), CChartExport::kWidth);
    std::size_t bars = 0;
    for (const ChartSet& set : data.GetSets()) {
        bars += set.bars.size();
    }
    ASSERT_EQ(layout.GetBars().size(), bars);
    bool hatched = false;
    for (const CChartLayout::Bar& bar : layout.GetBars()) {
        const QRgb coat = GetColourSwatches()[static_cast<std::size_t>(bar.colour)].coat;
        // Inside the outline, every pixel is the coat, or on a hatched coat its lines.
        const QRect inside = bar.bar.adjusted(1, 1, -1, -1);
        for (const QPoint point : {inside.topLeft(), inside.center(), inside.bottomRight()}) {
            // The inside is two pixels narrower than the bar, so a bar of at most two pixels has
            // none, and its points would fall on the outline.
            if (inside.isEmpty()) {
                break;
            }
            // pixel() returns an opaque alpha in the top byte while the swatch table holds plain
            // RGB, so the top byte is masked off.
            const QRgb pixel = image.pixel(point) & 0xFFFFFF;
            const bool hatch = bar.hatched && pixel == (CChartPainter::Hatch().rgb() & 0xFFFFFF);
            EXPECT_TRUE(pixel == coat || hatch) << bar.title.toStdString();
        }
        hatched = hatched || bar.hatched;
    }
    // The open parents' cross lists the undefined colour, hatched.
    EXPECT_TRUE(hatched);
}

TEST_F(ChartExportTest, SvgIsWellFormedWithOneTitledBarPerColour) {
    const QTemporaryDir folder;
    for (const Language language : {LanguageEnglish, LanguageGerman}) {
        const CChartData data = Cross("A- C- E- G- P-", "A- C- E- G- P-", language);
        const QString path = folder.filePath("chart.svg");
        std::string error;
        ASSERT_TRUE(CChartExport::Save(data, path, error)) << error;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<SvgBar> bars = SvgBars(file.readAll());
        std::vector<SvgBar> expected;
        for (const ChartSet& set : data.GetSets()) {
            for (const ChartBar& bar : set.bars) {
                expected.push_back(
                    {QString::fromStdString(bar.Title()),
                     Hex(GetColourSwatches()[static_cast<std::size_t>(bar.colour)].coat)});
            }
        }
        // Stops here on a different count, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(bars.size(), expected.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].title, expected[i].title);
            EXPECT_EQ(bars[i].fill, expected[i].fill);
        }
        const QString golden =
            language == LanguageEnglish ? "Golden Agouti: 23.73 %" : "Wildagouti: 23.73 %";
        // A fixed text for one bar: the loop above takes its expectation from the same data as the
        // file and would not notice a wrong name or number there.
        EXPECT_EQ(bars[1].title, golden);
    }
}

TEST_F(ChartExportTest, RefusesOtherNamesAndUnwritablePlaces) {
    const QTemporaryDir folder;
    const CChartData data = Cross("Aa CC EE Gg PP", "Aa CC EE Gg PP");
    // An ordinary file where the last two paths need a folder. Unlike missing write permission,
    // this stops every user.
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The first two fail for their name, an unsupported suffix and none at all; the other two have
    // good names in an impossible place.
    for (const QString& path : {folder.filePath("chart.jpg"), folder.filePath("chart"),
                                folder.filePath("file/chart.svg"), folder.filePath("file/c.png")}) {
        std::string error;
        EXPECT_FALSE(CChartExport::Save(data, path, error)) << path.toStdString();
        EXPECT_NE(error.find(path.toStdString()), std::string::npos) << error;
        // The message has to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("chart.jpg")));
}

// Every text fits its place whole, no two places meet, and everything lies inside the size:
// at the desktop's font and at 16 points, in a small window and a large one, both languages.
TEST_F(ChartExportTest, LayoutClipsNothing) {
    // Never drawn on: it only supplies the resolution for measuring text.
    QImage device(1, 1, QImage::Format_RGB32);
    const QFont standard = QApplication::font();
    QFont large = standard;
    large.setPointSizeF(16);
    for (const Language language : {LanguageEnglish, LanguageGerman}) {
        const std::vector<CChartData> charts = {
            Cross("Aa CC EE Gg PP", "Aa CC EE Gg PP", language),
            Cross("A- C- E- G- P-", "A- Cc[b] E- gg pp", language),
            Cross(kWorstParent1, kWorstParent2, language)};
        for (const CChartData& data : charts) {
            for (const QFont& font : {standard, large, CChartExport::Font()}) {
                for (const QSize size :
                     {QSize(320, 300), QSize(600, 400), QSize(1000, 700), QSize(0, 0)}) {
                    SCOPED_TRACE(font.pointSizeF());
                    SCOPED_TRACE(size.width());
                    const CChartLayout layout(data, font, &device, size);
                    const QRect whole(QPoint(0, 0), layout.GetSize());
                    // The size asked for is a lower bound here: the layout may grow beyond a small
                    // window, and QSize(0, 0) asks for nothing.
                    EXPECT_GE(layout.GetSize().width(), size.width());
                    EXPECT_GE(layout.GetSize().height(), size.height());
                    std::vector<QRect> places;
                    auto fits = [&](const CChartLayout::Text& text) {
                        // Bold text is wider, so it has to be measured with the layout's own bold
                        // font.
                        const QFontMetrics metrics(text.bold ? layout.GetBoldFont() : font,
                                                   &device);
                        EXPECT_LE(metrics.horizontalAdvance(text.text), text.rect.width())
                            << text.text.toStdString();
                        EXPECT_LE(metrics.height(), text.rect.height());
                        EXPECT_TRUE(whole.contains(text.rect)) << text.text.toStdString();
                        // An empty text draws nothing, so its place may touch others and is left
                        // out of the overlap check.
                        if (!text.text.isEmpty()) {
                            places.push_back(text.rect);
                        }
                    };
                    for (const CChartLayout::Text& text : layout.GetTexts()) {
                        fits(text);
                    }
                    for (const CChartLayout::Bar& bar : layout.GetBars()) {
                        fits(bar.name);
                        fits(bar.percent);
                        EXPECT_TRUE(whole.contains(bar.bar));
                        // The eye lies within the swatch on purpose, so it is checked here and not
                        // added to the places that must stay apart.
                        EXPECT_TRUE(bar.swatch.contains(bar.eye) || bar.eye.isEmpty());
                        places.push_back(bar.bar);
                        places.push_back(bar.swatch);
                    }
                    for (std::size_t a = 0; a < places.size(); ++a) {
                        // Starting after a takes each pair once and never compares a place with
                        // itself: four places give six pairs.
                        for (std::size_t b = a + 1; b < places.size(); ++b) {
                            EXPECT_FALSE(places[a].intersects(places[b])) << a << " meets " << b;
                        }
                    }
                }
            }
        }
    }
}

// A room narrower than the chart's natural width is kept: the bars shorten and the names are
// elided, each whole in its bar's title, and the caption is wrapped within the room.
TEST_F(ChartExportTest, NarrowRoomIsKeptAndTheCaptionWrappedWithinIt) {
    QImage device(1, 1, QImage::Format_RGB32);
    QFont large = QApplication::font();
    large.setPointSizeF(16);
    for (const Language language : {LanguageEnglish, LanguageGerman}) {
        const std::vector<CChartData> charts = {
            Cross("A- C- E- G- P-", "aa C- E- G- pp", language),
            Cross("A- C- E- G- P-", "A- Cc[b] E- gg pp", language)};
        for (const CChartData& data : charts) {
            const int natural = CChartLayout::MinimumSize(data, large, &device).width();
            // Both widths are meant to be below the natural one: a moderate squeeze to three
            // quarters and a tight 360 pixels.
            for (const int width : {natural * 3 / 4, 360}) {
                SCOPED_TRACE(width);
                const CChartLayout layout(data, large, &device, QSize(width, 300));
                // Exactly the width asked for, where the test above allows the layout to grow.
                EXPECT_EQ(layout.GetSize().width(), width);
                const QFontMetrics metrics(large, &device);
                std::vector<QString> names;
                for (const ChartSet& set : data.GetSets()) {
                    for (const ChartBar& bar : set.bars) {
                        names.push_back(QString::fromStdString(bar.name));
                    }
                }
                ASSERT_EQ(names.size(), layout.GetBars().size());
                int elided = 0;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    // Whole where it fits, else elided; whole in the title either way.
                    const CChartLayout::Bar& bar = layout.GetBars()[i];
                    // Measures the full name, not the text in the layout, which may already be
                    // shortened.
                    const bool fits = metrics.horizontalAdvance(names[i]) <= bar.name.rect.width();
                    // Compares two truth values, so it fails both for a name shortened without
                    // need and for one left too long.
                    EXPECT_EQ(bar.name.text == names[i], fits) << names[i].toStdString();
                    EXPECT_TRUE(bar.title.startsWith(names[i]));
                    elided += fits ? 0 : 1;
                    EXPECT_LE(bar.percent.rect.right(), width);
                }
                // At 360 at least one name has to be elided; at a greater width all of them may
                // fit.
                EXPECT_TRUE(elided > 0 || width > 360);
                std::size_t captionLines = 0;
                for (const CChartLayout::Text& text : layout.GetTexts()) {
                    EXPECT_LE(metrics.horizontalAdvance(text.text), width)
                        << text.text.toStdString();
                    // Bold texts are left out of the count; more of the others than the caption
                    // has entries means that the caption was wrapped.
                    captionLines += text.bold ? 0 : 1;
                }
                EXPECT_GT(captionLines, data.GetCaption().size());
            }
        }
    }
}

// Longer bars for more probable colours, and the most probable as long as the room allows.
TEST_F(ChartExportTest, BarLengthsFollowTheProbabilities) {
    const CChartData data = Cross("Aa CC EE Gg PP", "Aa CC EE Gg PP");
    const CChartLayout layout = CChartExport::Layout(data);
    const std::vector<CChartLayout::Bar>& bars = layout.GetBars();
    ASSERT_EQ(bars.size(), 4U);
    // 0.5625, 0.1875, 0.1875, 0.0625: lengths in the ratio 9 : 3 : 3 : 1.
    EXPECT_EQ(bars[1].bar.width(), bars[2].bar.width());
    // Widths are whole pixels: half a pixel of rounding in the shorter bar becomes 1.5 when
    // tripled, and half a pixel in the longer one makes 2.
    EXPECT_NEAR(bars[0].bar.width(), 3 * bars[1].bar.width(), 2);
    EXPECT_NEAR(bars[1].bar.width(), 3 * bars[3].bar.width(), 2);
    // The ratios would also hold for tiny bars, so the longest must take more than a third of the
    // export width.
    EXPECT_GT(bars[0].bar.width(), CChartExport::kWidth / 3);
}
} // namespace
