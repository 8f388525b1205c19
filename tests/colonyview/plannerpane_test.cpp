#include "colony/colonyinference.h"
#include "colonyview/colonywindow.h"
#include "colonyview/plannerpane.h"
#include "colonyviewfixture.h"
#include "inference/inferencetable.h"

#include "chart/chartdata.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
// Two sires and two dams: the founders and two of their young, brother and sister.
constexpr std::string_view kPairs = "id,sex,colour,sire,dam\n"
                                    "Sire,m,Golden Agouti,,\n"
                                    "Dam,f,Golden Agouti,,\n"
                                    "Y1,f,Black,Sire,Dam\n"
                                    "Y2,m,Golden Agouti,Sire,Dam\n"
                                    "Y3,,Golden Agouti,Sire,Dam\n";

class PlannerPaneTest : public ColonyViewFixture {
protected:
    std::string Cli(const QStringList& arguments) {
        QProcess cli;
        cli.start(TAMRIK_BINARY_DIR "/bin/tamrik-cli", arguments);
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput().toStdString();
    }
    // The planner's rows as tamrik-cli plan --target --tsv writes them.
    static std::string Table(const QTreeWidget& pairs, const std::string& colour, int litter) {
        std::string text = "section\tsire\tdam\titem\tfraction\tprobability\n";
        for (int row = 0; row < pairs.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *pairs.topLevelItem(row);
            const std::string pair =
                item.text(0).toStdString() + "\t" + item.text(1).toStdString() + "\t";
            const auto line = [&](const std::string& section, const std::string& what, int at) {
                return section + "\t" + pair + what + "\t" + item.toolTip(at).toStdString() + "\t" +
                       item.text(at).toStdString() + "\n";
            };
            text += line("target", colour, 2) + line("litter", std::to_string(litter), 3) +
                    line("inbreeding", "", 4);
        }
        return text;
    }
};

TEST_F(PlannerPaneTest, RanksThePairsAsThePlanCommandDoesAndCrossesTheFirst) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("pairs.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPairs.data(), static_cast<qint64>(kPairs.size()));
    file.close();

    CColonyWindow window(context, Read(kPairs), path, CColonyWindow::DefaultCompute(context));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.Worker().IsBusy(); }, 10000));
    window.Panes().setCurrentWidget(&window.Planner());
    CPlannerPane& planner = window.Planner();
    EXPECT_EQ(planner.Sires().count(), 2);
    EXPECT_EQ(planner.Dams().count(), 2);
    for (const auto& [colour, litter] : {std::pair{"Black", 5}, std::pair{"Golden Agouti", 3}}) {
        SCOPED_TRACE(colour);
        planner.Target().setCurrentIndex(planner.Target().findText(colour));
        planner.Litter().setValue(litter);
        ASSERT_TRUE(planner.Rank());
        ASSERT_TRUE(QTest::qWaitFor([&planner] { return !planner.IsRanking(); }, 10000));
        EXPECT_EQ(
            Table(planner.Pairs(), colour, litter),
            Cli({"plan", path, "--target", colour, "--litter", QString::number(litter), "--tsv"}));
    }
    // Only the founders are unrelated; brother and sister, father and daughter, mother and
    // son are at 1/4, above 1/8: coloured.
    int coloured = 0;
    for (int row = 0; row < planner.Pairs().topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *planner.Pairs().topLevelItem(row);
        const bool kin = item.text(0) != "Sire" || item.text(1) != "Dam";
        EXPECT_EQ(item.toolTip(4), kin ? "1/4" : "0/1");
        EXPECT_EQ(item.foreground(4).color() == QColor(0xb0, 0x00, 0x00), kin);
        coloured += kin ? 1 : 0;
    }
    EXPECT_EQ(coloured, 3);

    // The first pair is selected and its chart shown; Cross these gives the most probable
    // genotypes of the two.
    ASSERT_NE(planner.GetChart(), nullptr);
    EXPECT_FALSE(planner.GetChart()->GetSets().empty());
    QSignalSpy cross(&window, &CColonyWindow::CrossRequested);
    QTest::mouseClick(planner.findChildren<QPushButton*>().back(), Qt::LeftButton);
    ASSERT_EQ(cross.count(), 1);
    const QTreeWidgetItem& first = *planner.Pairs().topLevelItem(0);
    for (int parent = 0; parent < 2; ++parent) {
        const std::string table = Cli({"colony", path, first.text(parent), "--tsv"});
        const std::string genotype = CInferenceTable::GenotypeText(
            space, space.Allowing(cross.front().at(parent).value<Genotype>()).front());
        // The first genotype line is the most probable.
        const std::size_t line = table.find("\ngenotype\t");
        ASSERT_NE(line, std::string::npos);
        EXPECT_EQ(table.substr(line + 1, table.find('\t', table.find("\t\t", line) + 2) - line - 1),
                  "genotype\t" + first.text(parent).toStdString() + "\t\t" + genotype);
    }
}
} // namespace
