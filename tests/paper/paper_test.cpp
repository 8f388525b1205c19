/*
 * Checks how a pedigree paper is drawn: a page is laid out and measured text by text, written as
 * SVG and parsed back, and saved as a PDF that the external program pdftotext reads again. Each
 * test takes a paper from the fixture, wraps it with Content into the texts, breeder lines, date
 * and page size that the export needs, and passes that to CPaperExport. The last test turns to
 * saves that have to fail and looks at what they leave on disk.
 */
#include "../breeding/paperfixture.h"
#include "paper/paperexport.h"
#include "paper/paperlayout.h"
#include "paper/papersvg.h"
#include "resources/resourceset.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
class PaperDrawing : public PaperFixture {
protected:
    PaperContent Content(const CPedigreePaper& paper, QPageSize page = QPageSize(QPageSize::A4),
                         QStringList breeder = {}) const {
        // The date is fixed, so the tests can compare the printed "04.01.2027" exactly.
        return {paper, CPaperTexts::Load(strings), std::move(breeder), QDate(2027, 1, 4), page};
    }

    const CResourceSet strings = CResourceSet::BuiltIn();
};

// The texts of the SVG's text elements, in order; fails on XML that is not well-formed.
QStringList SvgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        // readElementText reports an error when it meets a child element, so a text split into
        // nested elements also fails the check below.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            texts << reader.readElementText();
        }
    }
    // atEnd is also true after a parse error, so the loop stops on broken XML and this check tells
    // it from a complete document.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

TEST_F(PaperDrawing, EveryTextFitsItsRoomOnBothPages) {
    // An id as long as a register allows, and a long colour name, in the last generation.
    std::string text(kFourGenerations);
    const std::string longId(64, 'W');
    // Each count is the length of the searched string, such as 5 for a line break, "sss" and a
    // comma. The id is changed both at the start of its line and where it stands as a later field,
    // so that the two still match. If the fixture's text lacks one of them, replace throws
    // std::out_of_range.
    text.replace(text.find("\nsss,"), 5, "\n" + longId + ",");
    text.replace(text.find(",sss,"), 5, "," + longId + ",");
    text.replace(text.find("dss,m,Black"), 11, "dss,m,Red Eyed Schimmel");
    colony = Read(text);
    ASSERT_TRUE(colony);
    // Animals are looked up by their index in the colony, so the inference has to be rebuilt from
    // the pedigree just read.
    inference = std::make_unique<CColonyInference>(space, colours, colony->GetPedigree());
    for (const int generations : {3, 4}) {
        const CPedigreePaper paper = Paper("x", generations);
        for (const QPageSize::PageSizeId page : {QPageSize::A4, QPageSize::Letter}) {
            const CPaperLayout layout = CPaperExport::Layout(
                Content(paper, QPageSize(page), {"Gerda Sandmann", QString(200, 'a')}));
            const QRectF sheet(QPointF(0, 0), layout.GetSize());
            bool shortened = false;
            for (const CPaperLayout::Text& shown : layout.GetTexts()) {
                EXPECT_TRUE(sheet.contains(shown.rect)) << shown.text.toStdString();
                const qreal width =
                    QFontMetricsF(CPaperLayout::Font(shown)).horizontalAdvance(shown.text);
                // Half a unit is allowed for rounding in the font metrics, so a text that exactly
                // fills its rectangle passes.
                EXPECT_LE(width, shown.rect.width() + 0.5) << shown.text.toStdString();
                shortened = shortened || shown.text.endsWith(QChar(0x2026));
            }
            // The breeder line of 200 letters is there to force at least one ellipsis; without it
            // the width check could pass with no text ever shortened.
            EXPECT_TRUE(shortened);
            // Each box's texts lie within it.
            for (const QRectF& box : layout.GetBoxes()) {
                EXPECT_TRUE(sheet.contains(box));
                for (const CPaperLayout::Text& shown : layout.GetTexts()) {
                    // Headings and other texts outside this box are skipped; one that straddles
                    // its edge intersects it without being contained, and fails.
                    if (box.intersects(shown.rect)) {
                        EXPECT_TRUE(box.contains(shown.rect)) << shown.text.toStdString();
                    }
                }
            }
            EXPECT_EQ(layout.GetBoxes().size(), paper.GetBoxes().size());
        }
    }
}

TEST_F(PaperDrawing, SvgHoldsEveryBoxAsText) {
    const CPedigreePaper paper = Paper("x", 4);
    const QStringList texts = SvgTexts(CPaperSvg::Write(CPaperExport::Layout(Content(paper))));
    int unknown = 0;
    for (const CPedigreePaper::Box& box : paper.GetBoxes()) {
        if (box.animal < 0) {
            // A box without an animal has no id to look for. It is counted instead, and the exact
            // count below fails on a missing "unbekannt" as well as on one too many.
            ++unknown;
            continue;
        }
        EXPECT_TRUE(texts.contains(QString::fromStdString(box.id))) << box.id;
        if (!box.colour.empty()) {
            EXPECT_TRUE(texts.contains(QString::fromStdString(box.colour))) << box.colour;
        }
    }
    EXPECT_EQ(texts.count("unbekannt"), unknown);
    EXPECT_TRUE(texts.contains("Ahnentafel von x"));
    EXPECT_TRUE(texts.contains("Erstellt am 04.01.2027"));
}

// The PDF's text can be extracted: a check from outside reads it back with pdftotext.
TEST_F(PaperDrawing, PdfTextCanBeExtracted) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("x.pdf");
    std::string error;
    const CPedigreePaper paper = Paper("x", 3);
    ASSERT_TRUE(CPaperExport::Save(Content(paper, QPageSize(QPageSize::A4), {"Gerda Sandmann"}),
                                   path, error))
        << error;
    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    // This is also false when pdftotext cannot be started, so a missing program fails here and not
    // as an empty text below.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* shown : {"Ahnentafel von x", "Gerda Sandmann", "sdd", "Argente Golden",
                              "Aa CC EE GG pp", "Inzuchtkoeffizient"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    }
}

TEST_F(PaperDrawing, AFailedSaveWritesNothing) {
    const QTemporaryDir folder;
    // A plain file stands where the path needs a folder, so "file/x.pdf" cannot be created,
    // whatever rights the user has.
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::string error;
    const CPedigreePaper paper = Paper("x");
    const PaperContent content = Content(paper);
    EXPECT_FALSE(CPaperExport::Save(content, folder.filePath("file/x.pdf"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CPaperExport::Save(content, folder.filePath("x.png"), error));
    EXPECT_FALSE(QFile::exists(folder.filePath("x.png")));
}
} // namespace
