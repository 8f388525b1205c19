#include "../breeding/paperfixture.h"
#include "clirunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace {
class PedigreeCommand : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(folder.filePath("four.csv"), QByteArray(kFourGenerations.data()));
    }
    CliOutcome Run(const QStringList& arguments) const {
        return RunCliIn(folder.path(), arguments, config.path());
    }
    QString PdfText(const QString& pdf) const {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {folder.filePath(pdf), "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QTemporaryDir folder;
    QTemporaryDir config;
};

// The paper's genetics are what the colony command says of the animal.
TEST_F(PedigreeCommand, PdfHoldsEveryAncestorAndTheColonysAnswer) {
    const CliOutcome made = Run({"pedigree", "four.csv", "x", "--generations", "4", "-o", "x.pdf"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.isEmpty());
    const QString text = PdfText("x.pdf");
    for (const char* shown : {"sss", "ssd", "sds", "sdd", "dss", "dsd", "ss", "sd", "ds", "dd",
                              "Argente Golden", "Golden Agouti", "Aa CC EE GG pp"}) {
        EXPECT_TRUE(text.contains(shown)) << shown;
    }
    const CliOutcome colony = Run({"colony", "four.csv", "x"});
    ASSERT_EQ(colony.status, 0);
    const QRegularExpression carries("carries (\\S+): (\\d\\.\\d{4})");
    int compared = 0;
    for (auto match = carries.globalMatch(QString::fromUtf8(colony.out)); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        EXPECT_TRUE(text.contains("Carries " + line.captured(1) + ": " + line.captured(2)))
            << line.captured(0).toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// An answer the inference could only approximate is marked on the paper, chance by chance.
TEST_F(PedigreeCommand, MarksApproximateChances) {
    for (const char* method : {"--exact", "--approx"}) {
        const CliOutcome made = Run({"pedigree", "four.csv", "x", method, "-o", "x.pdf"});
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        const QString text = PdfText("x.pdf");
        const QRegularExpression carries("Carries \\S+: \\d\\.\\d{4}(, approximate)?\n");
        int lines = 0;
        for (auto match = carries.globalMatch(text); match.hasNext(); ++lines) {
            EXPECT_EQ(match.next().hasCaptured(1), QString(method) == "--approx") << method;
        }
        EXPECT_GT(lines, 0);
    }
}

TEST_F(PedigreeCommand, TakesTheBreedersDetailsFromTheSettings) {
    QSettings user(config.filePath("user/Kestrane Software/Velmora.conf"), QSettings::IniFormat);
    user.setValue("Version 2.2/Breeder/Name", "Gerda Sandmann");
    user.setValue("Version 2.2/Breeder/Address2", "Sandhausen");
    user.sync();
    const CliOutcome made = Run({"pedigree", "four.csv", "sss", "--lang", "de", "-o", "f.svg"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const QByteArray svg = ReadBytes(folder.filePath("f.svg"));
    EXPECT_TRUE(svg.contains(">Gerda Sandmann<"));
    EXPECT_TRUE(svg.contains(">Sandhausen<"));
    EXPECT_TRUE(svg.contains(">Ahnentafel von sss<"));
    EXPECT_EQ(svg.count(">unbekannt<"), 14);
}

TEST_F(PedigreeCommand, RefusesWhatItCannotDo) {
    WriteBytes(folder.filePath("bad.csv"), "id,sex\na,x\n");
    WriteBytes(folder.filePath("file"), "");
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"pedigree", "four.csv", "nobody", "-o", "p.pdf"}, 2, "unknown animal \"nobody\""},
        {{"pedigree", "four.csv", "x", "--generations", "5", "-o", "p.pdf"}, 2, "3 or 4"},
        {{"pedigree", "four.csv", "x"}, 2, "-o FILE.pdf"},
        {{"pedigree", "four.csv", "x", "-o", "p.png"}, 2, ".pdf or .svg"},
        {{"pedigree", "four.csv", "x", "--columns", "colour,weight", "-o", "p.pdf"},
         2,
         "unknown column \"weight\""},
        {{"pedigree", "bad.csv", "a", "-o", "p.pdf"}, 2, "line 2"},
        {{"pedigree", "four.csv", "x", "-o", "file/p.pdf"}, 1, "file/p.pdf"},
    };
    for (const Case& refused : cases) {
        const CliOutcome outcome = Run(refused.arguments);
        EXPECT_EQ(outcome.status, refused.status) << refused.arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.contains(refused.message)) << outcome.err.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3); // nothing new
}
} // namespace
