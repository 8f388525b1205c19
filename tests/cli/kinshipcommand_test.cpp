#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Outcome RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(TAMRIK_CLI, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

class KinshipCommand : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes) {
        const QString path = m_folder.filePath("colony" + QString::number(++m_files) + ".csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_folder;
    int m_files = 0;
};

// Two dead founders, their son and daughter, and the daughter's young by her brother; a
// founder bought in, sold, and never bred from.
const QByteArray kInbred = "id,sex,colour,sire,dam,Status\n"
                           "S,m,Black,,,tot\n"
                           "D,f,Golden Agouti,,,Dead\n"
                           "A,m,,S,D,\n"
                           "B,f,Black,S,D, lebt \n"
                           "X,m,,,,verkauft\n"
                           "C,f,,A,B,alive\n";

TEST_F(KinshipCommand, TheTableGivesTheHandWorkedFiguresExactly) {
    const Outcome table = RunCli({"kinship", Write(kInbred), "--tsv"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    EXPECT_EQ(table.out, "section\tanimal\titem\tfraction\tvalue\n"
                         "animal\tA\tinbreeding\t0/1\t0.0000\n"
                         "animal\tA\tmean_kinship\t3/8\t0.3750\n"
                         "animal\tB\tinbreeding\t0/1\t0.0000\n"
                         "animal\tB\tmean_kinship\t3/8\t0.3750\n"
                         "animal\tC\tinbreeding\t1/4\t0.2500\n"
                         "animal\tC\tmean_kinship\t11/24\t0.4583\n"
                         "founder\tS\trepresentation\t1/2\t0.5000\n"
                         "founder\tD\trepresentation\t1/2\t0.5000\n"
                         "colony\t\tgene_diversity\t43/72\t0.5972\n"
                         "colony\t\tfounder_genome_equivalents\t36/29\t1.2414\n");
}

TEST_F(KinshipCommand, TheListingsSortByMeanKinshipInBothLanguages) {
    const QString file = Write(kInbred);
    const Outcome english = RunCli({"kinship", file});
    ASSERT_EQ(english.status, 0) << english.err.toStdString();
    EXPECT_TRUE(english.out.contains("Living animals: 3 of 6 in the register\n"));
    EXPECT_TRUE(english.out.contains("Gene diversity (GD):                0.5972 (43/72)\n"));
    EXPECT_TRUE(english.out.contains("Founder genome equivalents (FGE):   1.2414 (36/29)\n"));
    const qsizetype a = english.out.indexOf("\n    A       -       0.3750        0.0000\n");
    const qsizetype c = english.out.indexOf("\n    C       -       0.4583        0.2500\n");
    EXPECT_GE(a, 0);
    EXPECT_GT(c, a);
    EXPECT_TRUE(english.out.contains("\n    S        0.5000 (1/2)\n"));
    EXPECT_FALSE(english.out.contains("\n    X "));

    const Outcome german = RunCli({"kinship", file, "--lang", "de"});
    ASSERT_EQ(german.status, 0);
    EXPECT_TRUE(german.out.contains("Lebende Tiere: 3 von 6 im Zuchtbuch\n"));
    EXPECT_TRUE(german.out.contains("Genetische Vielfalt (GD):           0.5972 (43/72)\n"));
    EXPECT_TRUE(german.out.contains("\n    B     Schwarz  0.3750"));
}

TEST_F(KinshipCommand, PairsAreRankedByTheDiversityTheyKeepAmongTheLiving) {
    // Beside the inbred family, an unrelated living pair: pairing outwards keeps the most.
    const QString file = Write(kInbred + "E,m,,,,\nF,f,,,,\n");
    const Outcome ranking = RunCli({"plan", file, "--diversity", "--top", "3", "--tsv"});
    ASSERT_EQ(ranking.status, 0) << ranking.err.toStdString();
    // Five living, the kinships of every two of them adding up to 29/8 + 2 x 1/2 = 37/8; a young
    // of E x F adds 1/4 + 1/4 twice and its own 1/2: 1 - (49/8) / 36 = 239/288.
    EXPECT_EQ(ranking.out, "section\tsire\tdam\titem\tfraction\tprobability\n"
                           "diversity\tE\tF\t\t239/288\t0.8299\n"
                           "inbreeding\tE\tF\t\t0/1\t0.0000\n"
                           "diversity\tA\tF\t\t13/16\t0.8125\n"
                           "inbreeding\tA\tF\t\t0/1\t0.0000\n"
                           "diversity\tE\tB\t\t13/16\t0.8125\n"
                           "inbreeding\tE\tB\t\t0/1\t0.0000\n");
    const Outcome listing = RunCli({"plan", file, "--diversity", "--lang", "de"});
    ASSERT_EQ(listing.status, 0);
    EXPECT_TRUE(listing.out.contains("Genetische Vielfalt der lebenden Kolonie jetzt: 0.8150 "
                                     "(163/200)\n"));
    EXPECT_TRUE(listing.out.contains("6 Paare, die ersten 6 gezeigt"));

    const Outcome target =
        RunCli({"plan", file, "--target", "Black", "--sires", "E", "--dams", "F", "--tsv"});
    ASSERT_EQ(target.status, 0) << target.err.toStdString();
    EXPECT_TRUE(target.out.endsWith("\ndiversity\tE\tF\t\t239/288\t0.8299\n"));
}

TEST_F(KinshipCommand, NoLivingAnimalABadStatusOrADeadCandidateExitTwo) {
    const struct {
        QByteArray register_;
        QStringList arguments;
        QByteArray message;
    } cases[] = {
        {"id,status\na,dead\nb,GONE\n", {"kinship"}, "no animal is alive"},
        {"id,status\na,dead\nb,GONE\n", {"plan", "--diversity"}, "no animal is alive"},
        {"id,sex,status\na,m,\nb,f,lost\n",
         {"kinship"},
         "line 3, field \"status\": unknown "
         "status \"lost\""},
        {kInbred, {"plan", "--diversity", "--sires", "S"}, "\"S\" is not alive: not a sire"},
        {kInbred, {"plan", "--diversity", "--target", "Black"}, "--diversity goes without"},
    };
    for (const auto& c : cases) {
        QStringList arguments = c.arguments;
        arguments.insert(1, Write(c.register_));
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 2) << c.message.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.message)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, "");
    }
}
} // namespace
