/*
 * Checks the chart's data against two other sources of the same numbers: the colour section of the
 * text listing and the tab-separated output of tamrik-cli infer. Both are parsed into Line values,
 * and Bars brings a ChartSet into the same form, so that whole vectors can be compared. Cross
 * returns the data and leaves the matching text in listing, which therefore has to be read before
 * the next Cross.
 */
#include "chartfixture.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string_view>

namespace {
// The probability stays text, so comparisons are of the printed digits and need no tolerance.
struct Line {
    std::string probability;
    std::string name;
};

// The lines of the listing's colour section: probability and colour name.
std::vector<Line> ColourSection(const CListing& listing) {
    std::vector<Line> lines;
    bool inSection = false;
    // A colour line has four blanks, six characters such as 0.2373 and two blanks, then 26 for the
    // genotype and two blanks: the name starts at 12 + 26 + 2 = 40. Lines without anything there
    // are skipped.
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        const std::string line(listing.GetLine(i));
        if (line.starts_with("/// Probabilities of the") ||
            line.starts_with("/// Wahrscheinlichkeiten der")) {
            inSection = true;
        } else if (line.starts_with("/// ")) {
            // Any other heading ends the section. The section's own heading starts with the same
            // characters, so it has to be tested first.
            inSection = false;
        } else if (inSection && line.size() > 40 && line.starts_with("    ") &&
                   (line[4] == '0' || line[4] == '1') && line[5] == '.') {
            // "%s%.4f  " (12 characters), the genotype (26), two blanks, the name.
            lines.push_back({line.substr(4, 6), line.substr(40)});
        }
    }
    return lines;
}

// The next young of tamrik-cli infer for the two genotypes, no young: probability and name.
std::vector<Line> InferNext(const QString& parent1, const QString& parent2, const char* lang) {
    // Both configuration scopes point into an empty temporary folder, so settings of the machine
    // or the user cannot change the result.
    const QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_DIRS", config.path() + "/system");
    environment.insert("XDG_CONFIG_HOME", config.path() + "/user");
    process.setProcessEnvironment(environment);
    process.start(TAMRIK_CLI, {"infer", parent1, parent2, "--tsv", "--lang", lang});
    // A failure here does not stop the function; it goes on with whatever output there is, and the
    // caller's comparison runs as well.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<Line> lines;
    for (const QString& row : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        const QStringList cells = row.split('\t');
        // The name is in the fourth cell and the probability in the sixth. Other rows, and the
        // empty piece after the last line break, fail this test.
        if (cells.size() == 6 && cells[0] == "next") {
            lines.push_back({cells[5].toStdString(), cells[3].toStdString()});
        }
    }
    return lines;
}

std::vector<Line> Bars(const ChartSet& set) {
    std::vector<Line> lines;
    for (const ChartBar& bar : set.bars) {
        lines.push_back({bar.probability, bar.name});
    }
    return lines;
}

// The comparison of vectors and the test library's printing find this operator and PrintTo through
// the namespace of Line, so they have to stay in it.
bool operator==(const Line& a, const Line& b) {
    return a.probability == b.probability && a.name == b.name;
}

void PrintTo(const Line& line, std::ostream* out) {
    *out << line.probability << " " << line.name;
}

using ChartDataTest = ChartFixture;

TEST_F(ChartDataTest, CrossBarsAreTheListingsColourProbabilities) {
    const struct {
        const char* parent1;
        const char* parent2;
        Language language;
    } cases[] = {
        {"Aa CC EE Gg PP", "Aa CC EE Gg PP", LanguageEnglish},
        {"Aa CC EE Gg PP", "Aa CC EE Gg PP", LanguageGerman},
        {"aa CC ee gg pp", "aa CC ee gg pp", LanguageEnglish},
        {"A- C- E- G- P-", "A- C- E- G- P-", LanguageEnglish},
        {"Aa Cc[b] Ee Gg Pp", "aa c[b]c[h] ee[f] gg pp", LanguageGerman},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parent1) + " x " + c.parent2);
        const CChartData data = Cross(c.parent1, c.parent2, c.language);
        ASSERT_FALSE(data.GetSets().empty());
        const std::vector<Line> listed = ColourSection(listing);
        ASSERT_FALSE(listed.empty());
        // The first set is the cross itself. Vectors compare place by place, so the order of the
        // colours has to agree too.
        EXPECT_EQ(Bars(data.GetSets().front()), listed);
    }
    const CChartData worst = Cross(kWorstParent1, kWorstParent2);
    EXPECT_EQ(Bars(worst.GetSets().front()), ColourSection(listing));
}

TEST_F(ChartDataTest, PercentagesAreTheListingsDigits) {
    const struct {
        const char* probability;
        int permyriad;
        const char* percent;
    } cases[] = {{"0.2373", 2373, "23.73 %"},
                 {"1.0000", 10000, "100.00 %"},
                 {"0.0010", 10, "0.10 %"},
                 {"0.0000", 0, "0.00 %"}};
    const CChartData data = Cross("Aa CC EE Gg PP", "Aa CC EE Gg PP");
    for (const auto& c : cases) {
        // A copy of a real bar with only the digits replaced. The number counts ten-thousandths:
        // 0.2373 is 2373, which reads 23.73 as a percentage.
        ChartBar bar = data.GetSets().front().bars.front();
        bar.probability = c.probability;
        bar.permyriad = c.permyriad;
        EXPECT_EQ(bar.PercentText(), c.percent);
    }
    // The worked example: the last of four colours is Slate with 64 of 1024.
    const ChartSet& bars = data.GetSets().front();
    ASSERT_EQ(bars.bars.size(), 4U);
    EXPECT_EQ(bars.bars.back().Title(), "Slate: 6.25 %");
    // 64 / 1024 = 0.0625, which is 625 ten-thousandths.
    EXPECT_EQ(bars.bars.back().permyriad, 625);
}

TEST_F(ChartDataTest, OpenParentsGetTheNextYoungOfInferBeside) {
    const struct {
        const char* parent1;
        const char* parent2;
        const char* lang;
        Language language;
    } cases[] = {
        {"A- C- E- G- P-", "A- C- E- G- P-", "en", LanguageEnglish},
        {"aa CC E- G- P-", "A- Cc[h] EE -- pp", "de", LanguageGerman},
        {"-- -- -- -- --", "Aa CC EE Gg PP", "en", LanguageEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parent1) + " x " + c.parent2);
        const CChartData data = Cross(c.parent1, c.parent2, c.language);
        ASSERT_EQ(data.GetSets().size(), 2U);
        // With open parents a second set follows the cross. The names are compared as well, so
        // lang and language in a case must mean the same language.
        EXPECT_EQ(Bars(data.GetSets()[1]), InferNext(c.parent1, c.parent2, c.lang));
        // The caption says what was assumed, and for how many genotypes.
        ASSERT_GE(data.GetCaption().size(), 3U);
        EXPECT_NE(data.GetCaption()[1].find("(-)"), std::string::npos);
    }
}

TEST_F(ChartDataTest, ClosedParentsHaveOneSetAndTheirGenotypesInTheCaption) {
    const CChartData data = Cross("Aa CC EE Gg PP", "aa CC EE gg PP");
    EXPECT_EQ(data.GetSets().size(), 1U);
    EXPECT_EQ(data.GetTitle(), "Colours of the young");
    EXPECT_EQ(data.GetCaption(),
              std::vector<std::string>{"Parents: Aa CC EE Gg PP  ×  aa CC EE gg PP"});
    EXPECT_FALSE(
        CChartData::HasOpenAlleles(model.theLocusTable, model.theParentState.NormalisedParents()));
    // Spotting does not count: the chart is of the colour loci alone.
    Genotype spotted = model.theColourTable.ParsePattern("Aa CC EE Gg PP -sp[+]");
    EXPECT_FALSE(CChartData::HasOpenAlleles(model.theLocusTable, {spotted, spotted}));
    // The pattern gives the loci in the order A, C, E, G, P, so index 2 is E. One half-open pair
    // makes an otherwise closed genotype count as open.
    spotted[2] = model.theColourTable.ParsePattern("-- -- e- -- --")[2];
    EXPECT_TRUE(CChartData::HasOpenAlleles(model.theLocusTable, {spotted, spotted}));
}
} // namespace
