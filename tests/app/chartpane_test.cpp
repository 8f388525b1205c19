/*
 * Runs the whole application in temporary folders and checks the chart beside the listing: its
 * commands, its bars, its place after a restart, its printed page and its export. The tests call
 * Start, drive the program by commands, keys or the splitter, and read the widgets, the listing or
 * the user file. The program lives in the fixture between Start and Exit, with a driver that
 * answers its modal dialogs. Each test runs with the English and the German resources. The
 * printing test also needs the tools pdfinfo and pdftotext.
 */
#include "../settings/scopefixture.h"
#include "app/chartpane.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/tamrikapp.h"
#include "chart/chartview.h"
#include "docview/tamrikview.h"
#include "modaldriver.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {
// The program as a user starts it, both scopes and its folder in temporary folders; the
// first dialog confirmed as it opens: Golden Agouti x Golden Agouti, open alleles and all.
class ChartPaneTest : public ScopeFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Only the English runs get a resource file in the program's folder; the German ones do
    // without. The installation matters to the restart tests, since CSettingsStore neither reads
    // nor writes preferences without one.
    void SetUp() override {
        ScopeFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        if (English()) {
            ASSERT_TRUE(
                QFile::copy(TAMRIK_BINARY_DIR "/bin/VlmLocal.rcc", Folder() + "/VlmLocal.rcc"));
        }
        Install(m_root.filePath("opt").toUtf8());
    }
    // Closes the program also when an ASSERT has left the test early. After an Exit in the test
    // itself there is nothing left to close.
    void TearDown() override { Exit(); }

    bool English() const { return GetParam(); }
    QString Folder() const { return m_root.filePath("program"); }

    // The driver must exist before InitInstance, because the first dialog opens modally in there
    // and would wait for a user.
    void Start() {
        m_driver.emplace(CModalDriver::Accept);
        m_app.emplace(Folder());
        ASSERT_TRUE(m_app->InitInstance({}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    // The frame closes first, then the application goes, and the driver last, so that a dialog
    // opened on the way out is still answered. m_app is tested before Frame(), which dereferences
    // it.
    void Exit() {
        if (m_app && Frame() != nullptr) {
            Frame()->close();
        }
        m_app.reset();
        m_driver.reset();
    }

    // These accessors dereference m_app, so they are valid only while the program runs.
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CChartPane& Pane() const { return *m_app->GetChartPane(); }
    CChartView& Chart() const { return Pane().GetChartView(); }
    QAction& Action(int command) const { return *Frame()->GetMenuAction(command); }
    void Key(const char* key) const {
        QTest::keySequence(Frame(), QKeySequence(QString::fromLatin1(key)));
    }

    // Declared before m_app and so destroyed after it, the same order as in Exit.
    std::optional<CModalDriver> m_driver;
    std::optional<CTamrikApp> m_app;
};

TEST_P(ChartPaneTest, ViewChartShowsTheCrossBesideTheListingAndIsGreyedWithoutOne) {
    Start();
    EXPECT_EQ(Action(ID_VIEW_CHART).text(), English() ? "&Chart\tCtrl+G" : "&Diagramm\tStrg+G");
    EXPECT_EQ(Action(ID_FILE_EXPORT_CHART).text(),
              English() ? "Expor&t Chart..." : "Diagramm e&xportieren...");
    EXPECT_TRUE(Action(ID_VIEW_CHART).isEnabled());
    EXPECT_FALSE(Action(ID_VIEW_CHART).isChecked());
    EXPECT_FALSE(Chart().isVisible());
    // As long as the chart has not been shown, there is no layout to look at.
    EXPECT_EQ(Chart().GetLayout(), nullptr);

    Key("Ctrl+G");
    ASSERT_TRUE(Chart().isVisible());
    EXPECT_TRUE(Action(ID_VIEW_CHART).isChecked());
    ASSERT_NE(Chart().GetLayout(), nullptr);
    // Open parents: the cross's two colours beside the colours to expect.
    const CChartLayout& layout = *Chart().GetLayout();
    // An ASSERT, since the bar at index 1 is read next.
    ASSERT_GT(layout.GetBars().size(), 2U);
    // In the output language, German until the dialog chooses another.
    EXPECT_EQ(layout.GetBars()[1].title, "Wildagouti: 23.73 %");
    // Both sides must keep a usable width; a chart that squeezed the listing to nothing would also
    // count as visible.
    EXPECT_GT(Chart().width(), 100);
    EXPECT_GT(Pane().widget(0)->width(), 100);

    // The colour list has no chart: hidden, both commands greyed, the key does nothing.
    m_app->OnCommand(ID_LIST_COLOURS);
    EXPECT_FALSE(Chart().isVisible());
    EXPECT_FALSE(Action(ID_VIEW_CHART).isEnabled());
    EXPECT_FALSE(Action(ID_FILE_EXPORT_CHART).isEnabled());
    Key("Ctrl+G");
    EXPECT_FALSE(Chart().isVisible());
    // A new calculation brings it back as it was left.
    m_app->OnCommand(ID_FILE_NEW);
    EXPECT_TRUE(Chart().isVisible());
    EXPECT_TRUE(Action(ID_FILE_EXPORT_CHART).isEnabled());
    // The command toggles: the chart is shown at this point, so it is hidden again.
    m_app->OnCommand(ID_VIEW_CHART);
    EXPECT_FALSE(Chart().isVisible());
}

// What the Parents Carry, confirmed as it opens with the cross's parents and no young: its
// listing's chart is the next young's colours, as the listing ranks them.
TEST_P(ChartPaneTest, TheInferenceListingChartsTheNextYoung) {
    Start();
    m_app->OnCommand(ID_VIEW_CHART);
    m_app->OnCommand(ID_WHAT_THE_PARENTS_CARRY);
    ASSERT_TRUE(Chart().isVisible());
    ASSERT_NE(Chart().GetLayout(), nullptr);
    const std::vector<CChartLayout::Bar>& bars = Chart().GetLayout()->GetBars();
    std::vector<QString> listed;
    bool next = false;
    const CListing& listing = m_app->GetListing();
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        const QString line = QString::fromUtf8(listing.GetLine(i));
        if (line.startsWith("/// ")) {
            // Each heading switches the collecting on or off, so probabilities under other
            // headings are left out.
            next = line.contains(QString::fromUtf8("Nächstes Junges"));
        } else if (next && (line.startsWith("    0.") || line.startsWith("    1."))) {
            // "    0.6510  Wildagouti": the probability, two blanks, the name.
            const QString probability = line.mid(4, 6);
            // Whole numbers avoid rounding: "0.6510" becomes 6510 and then "65.10 %", "1.0000"
            // becomes 10000 and "100.00 %". The padding keeps the zero in "0.0305", which gives
            // 305 and "3.05 %".
            const int units = QString(probability).remove('.').toInt();
            listed.push_back(line.mid(12) + ": " + QString::number(units / 100) + "." +
                             QString::number(units % 100).rightJustified(2, '0') + " %");
        }
    }
    // Without this, an empty listing and an empty chart would agree and the test would pass.
    ASSERT_FALSE(listed.empty());
    ASSERT_EQ(bars.size(), listed.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].title, listed[i]);
    }
    EXPECT_TRUE(Action(ID_FILE_EXPORT_CHART).isEnabled());
}

TEST_P(ChartPaneTest, TheSplittersPlaceAndTheChartAreKeptAcrossARestart) {
    Start();
    m_app->OnCommand(ID_VIEW_CHART);
    ASSERT_TRUE(Chart().isVisible());
    // The handle 60 pixels to the left, as a drag leaves it.
    const int before = Chart().width();
    // The sum stays the same, 500 and 300 becoming 440 and 360, because a splitter redistributes
    // sizes that do not add up to its own.
    Pane().setSizes({Pane().sizes()[0] - 60, before + 60});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Chart().width() == before + 60; }));
    Exit();
    const auto values = ReadValues(UserFile());
    EXPECT_EQ(values.at("Chart Shown"), "1");
    EXPECT_EQ(values.at("Chart Width"), std::to_string(before + 60));

    // A second program over the same folders, so what it shows can only come from the stored
    // values.
    Start();
    EXPECT_TRUE(Chart().isVisible());
    EXPECT_TRUE(Action(ID_VIEW_CHART).isChecked());
    EXPECT_EQ(Chart().width(), before + 60);
}

TEST_P(ChartPaneTest, GarbledValuesStartAUsableWindow) {
    // Values that are not numbers leave the chart hidden, while a width out of range must not keep
    // a chart that is switched on from showing. QSettings writes a blank in a key or group name as
    // %20.
    const struct {
        const char* values;
        bool shown;
    } cases[] = {{"Chart%20Shown=yes\nChart%20Width=@ByteArray(\\x1)\n", false},
                 {"Chart%20Shown=1\nChart%20Width=99999\n", true},
                 {"Chart%20Shown=1\nChart%20Width=-40\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        // Written before each Start, because the preferences are read at the start and saved again
        // at the exit of the case before.
        WriteFile(UserFile(), QByteArray("[Version%202.2]\n") + c.values);
        Start();
        EXPECT_EQ(Chart().isVisible(), c.shown);
        if (c.shown) {
            // The default place: the chart takes a part of the window, the listing the rest.
            EXPECT_GT(Chart().width(), Frame()->width() / 4);
            EXPECT_GT(Pane().widget(0)->width(), Frame()->width() / 4);
        }
        Exit();
    }
}

TEST_P(ChartPaneTest, PrintingPutsTheShownChartOnAPageOfItsOwnAfterTheListing) {
    Start();
    auto* view = qobject_cast<CTamrikView*>(Pane().widget(0));
    ASSERT_NE(view, nullptr);
    QPrinter& printer = view->GetPrintJobs().GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Prints into the given file and returns its number of pages, or -1 when pdfinfo names none,
    // which fails both comparisons below.
    const auto pages = [&](const QString& pdf) {
        printer.setOutputFileName(pdf);
        m_app->OnCommand(ID_FILE_PRINT_DIRECT);
        QProcess info;
        info.start("pdfinfo", {pdf});
        EXPECT_TRUE(info.waitForFinished(60000));
        const QRegularExpressionMatch match =
            QRegularExpression("Pages:\\s+(\\d+)")
                .match(QString::fromUtf8(info.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    // The chart is still hidden, so this counts the listing's pages alone.
    const int listing = pages(m_root.filePath("hidden.pdf"));
    ASSERT_GT(listing, 0);
    m_app->OnCommand(ID_VIEW_CHART);
    const QString pdf = m_root.filePath("shown.pdf");
    EXPECT_EQ(pages(pdf), listing + 1);
    QProcess text;
    const QString last = QString::number(listing + 1);
    // First and last page are the same number, so only the added page is extracted: page 3 after a
    // listing of two. The "-" sends the text to standard output.
    text.start("pdftotext", {"-f", last, "-l", last, pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QString::fromUtf8("Farbschläge der Jungen"))) << page.toStdString();
    EXPECT_TRUE(page.contains("23.73 %")) << page.toStdString();
}

TEST_P(ChartPaneTest, AFailedExportIsShownAndWritesNothing) {
    Start();
    // A regular file in the place of a folder makes the export fail whatever rights the user
    // running the tests has.
    WriteFile(m_root.filePath("file"), "a regular file");
    std::vector<CModalDriver::Seen> seen;
    // A fresh driver has seen nothing yet, so its list holds the export's message alone and not
    // the dialog of the start.
    m_driver.emplace(CModalDriver::Accept);
    EXPECT_FALSE(Pane().ExportTo(m_root.filePath("file/chart.svg")));
    ASSERT_EQ(m_driver->Classes(), std::vector<std::string>{"QMessageBox"});
    EXPECT_TRUE(m_driver->m_seen[0].text.contains("file/chart.svg"));
    EXPECT_EQ(m_driver->m_seen[0].icon, QMessageBox::Critical);
    // The same pane exports to a proper path, so the failure above came from the path. The chart
    // is not shown in this test; exporting does not depend on that.
    EXPECT_TRUE(Pane().ExportTo(m_root.filePath("chart.svg")));
    EXPECT_TRUE(QFile::exists(m_root.filePath("chart.svg")));
}

// Bool() gives false and true, which English() reads; the names make a failing run tell its
// language.
INSTANTIATE_TEST_SUITE_P(BothSets, ChartPaneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "English" : "German";
                         });
} // namespace
