/*
 * Runs the infer command as a separate process and judges it by its exit status, its two output
 * streams and the files it leaves. Infer gives each run settings folders of its own and hands back
 * an Outcome, which the tests compare. Status 0 goes with an answer, 1 with a question that has
 * none or a file that cannot be saved, and 2 with arguments that are refused. In the first test
 * the printed answers are the reference for the saved ones, so the printing runs must come first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct Outcome {
    // Stays -1 for a crash, which is thus told apart from the statuses 0, 1 and 2.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// tamrik-cli infer with fresh, empty settings scopes.
Outcome Infer(const QStringList& arguments) {
    // Must live until the program has ended, as its destructor deletes the folder. The system and
    // user folders below it are never made here, so the run finds no settings in them.
    const QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_DIRS", config.path() + "/system");
    environment.insert("XDG_CONFIG_HOME", config.path() + "/user");
    process.setProcessEnvironment(environment);
    process.start(TAMRIK_CLI, QStringList{"infer"} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which still fails a comparison with a text that
    // is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(InferCommand, TableAndListingOnStandardOutputOrSaved) {
    // The first two words are the parents, and what follows them is the colour of a young.
    const QStringList question = {"Golden Agouti", "Black", "Black"};
    const Outcome table = Infer(question + QStringList{"--tsv"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    EXPECT_EQ(table.err, "");
    EXPECT_TRUE(table.out.startsWith("section\tparent\tlocus\titem\tfraction\tprobability\n"));
    // The line feeds at both ends make this match a whole row and not a part of one. With a black
    // young, the Golden Agouti parent is certain to be Aa at locus A, hence 1/1.
    EXPECT_TRUE(table.out.contains("\npair\t1\tA\tAa\t1/1\t1.0000\n"));

    const Outcome listing = Infer(question + QStringList{"--lang", "de"});
    ASSERT_EQ(listing.status, 0) << listing.err.toStdString();
    EXPECT_TRUE(listing.out.contains("    Elternteil 1:  Golden Agouti  (72 Genotyp(en))\n"));
    EXPECT_TRUE(listing.out.contains("Farbschl\xC3\xA4ge")); // UTF-8 on the terminal

    QTemporaryDir folder;
    const QString tsvFile = folder.filePath("answer.tsv");
    const QString listingFile = folder.filePath("answer.txt");
    // With -o the answer goes to the file alone: standard output stays empty, and the table is
    // saved byte for byte as it was printed.
    const Outcome savedTable = Infer(question + QStringList{"--tsv", "-o", tsvFile});
    EXPECT_EQ(savedTable.status, 0) << savedTable.err.toStdString();
    EXPECT_EQ(savedTable.out, "");
    EXPECT_EQ(ReadFile(tsvFile), table.out);
    // Unlike the table, the listing changes its form when saved. The a umlaut, printed as the two
    // bytes C3 A4, is the single byte E4 in the file, and each line feed becomes a carriage return
    // and a line feed.
    const Outcome savedListing = Infer(question + QStringList{"--lang", "de", "-o", listingFile});
    EXPECT_EQ(savedListing.status, 0) << savedListing.err.toStdString();
    EXPECT_EQ(savedListing.out, "");
    // Save's form; the German texts need no character beyond Latin-1.
    const QByteArray expected = QString::fromUtf8(listing.out).toLatin1().replace("\n", "\r\n");
    EXPECT_EQ(ReadFile(listingFile), expected);

    // A folder below a regular file can never be made: the table is not saved.
    const Outcome failed = Infer(question + QStringList{"--tsv", "-o", tsvFile + "/below.tsv"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err.count('\n'), 1) << failed.err.toStdString();
    // The file that stood in the place of a folder must come out of the failed run unchanged.
    EXPECT_EQ(ReadFile(tsvFile), table.out);
}

TEST(InferCommand, NoPossiblePairOrNoGenotypeExitsOne) {
    // These arguments can all be read, so the status is 1 and not 2: there is just no answer to
    // give. The undefined colour is known by its English and by its German name.
    const QList<QStringList> cases = {
        {"Black", "Black", "Golden Agouti"},
        {"undefined colour", "Black"},
        {"Black", "undefinierte Farbe", "Black"},
    };
    for (const QStringList& arguments : cases) {
        const Outcome run = Infer(arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

TEST(InferCommand, BadInputExitsTwoNamingTheTokenAndWritesNoFile) {
    struct Case {
        QStringList arguments;
        // What the message has to contain: the argument refused, one token of it, or the name of
        // the argument that is not there.
        const char* named;
    };
    // The number after = counts the young of that colour and has to be a whole number above zero.
    // The limit holds for the sum as well: 6000 + 4001 = 10001 is refused just as 10001 alone is,
    // and the argument that brings the sum there is named. In "Aa CX EE Gg PP" only the token CX
    // has to be named.
    const Case cases[] = {
        {{"Black", "Black", "Blak"}, "Blak"},
        {{"Black", "Black", "Black=0"}, "Black=0"},
        {{"Black", "Black", "Black=-3"}, "Black=-3"},
        {{"Black", "Black", "Black=two"}, "Black=two"},
        {{"Black", "Black", "Black=10001"}, "Black=10001"},
        {{"Black", "Black", "Black=6000", "Slate=4001"}, "Slate=4001"},
        {{"Aa CC EE Gg PP Spsp[+]", "Black"}, "Aa CC EE Gg PP Spsp[+]"},
        {{"Black", "-- -- -- -- -- sp[+]sp[+]"}, "-- -- -- -- -- sp[+]sp[+]"},
        {{"Aa CC EE Gg", "Black"}, "Aa CC EE Gg"},
        {{"Aa CX EE Gg PP", "Black"}, "CX"},
        {{"Gold Agouti", "Black"}, "Gold Agouti"},
        {{"Black", "Black", "aa CC EE GG PP"}, "aa CC EE GG PP"},
        {{"Black"}, "PARENT2"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        // The name is free in a new folder, so the file can only exist if the refused run made it.
        const QString file = folder.filePath("never.txt");
        const Outcome run = Infer(c.arguments + QStringList{"-o", file});
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_TRUE(run.err.contains(c.named)) << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(file)) << what;
    }
    // Wherever a spotting token stands, even beside a colour name, the message says why.
    for (const char* parent : {"Aa CC EE Gg PP Spsp[+]", "Aa CC EE Gg Spsp[+]", "Spsp[+]",
                               "Black sp[+]sp[+]", "Aa CC EE Gg PP Spsp[+] x"}) {
        // The reason must be given whatever else is wrong with the text. "Aa CC EE Gg Spsp[+]" has
        // five tokens, as a complete genotype has, so counting them would not show what is amiss.
        const Outcome spotting = Infer({"Black", parent});
        EXPECT_EQ(spotting.status, 2) << parent;
        EXPECT_TRUE(spotting.err.contains("parent 2: white spotting is not inferred"))
            << spotting.err.toStdString();
        EXPECT_TRUE(spotting.err.contains(parent)) << spotting.err.toStdString();
    }
    // A colour name misspelt is not taken for a genotype, even one of six words.
    const Outcome misspelt = Infer({"Sapphire [in between Lilac and Dove", "Black"});
    // The text has six words, as many as a genotype with a spotting token, so the number of words
    // alone cannot decide how to read it.
    EXPECT_TRUE(misspelt.err.contains("unknown colour name")) << misspelt.err.toStdString();
    // A genotype with a bad first token is still read as a genotype, not as a colour name.
    const Outcome firstToken = Infer({"AX CC EE Gg PP", "Black"});
    // The locus follows from the place of the token: the first one is read at A.
    EXPECT_TRUE(firstToken.err.contains("unknown allele symbol in \"AX\" at locus A"))
        << firstToken.err.toStdString();
    // A parent's genotype has the five colour loci only.
    for (const char* parent : {"Aa CC EE Gg", "Aa CC EE Gg PP PP PP"}) {
        // One text has four tokens and the other seven. The check leaves out what the message says
        // before " tokens", so it serves both.
        const Outcome count = Infer({parent, "Black"});
        EXPECT_TRUE(count.err.contains(" tokens, expected 5 (A C E G P)\n"))
            << count.err.toStdString();
    }
    // This genotype is well formed, but it stands where the colour of a young is expected, and the
    // message has to say so.
    const Outcome genotype = Infer({"Black", "Black", "aa CC EE GG PP"});
    EXPECT_TRUE(genotype.err.contains("is a genotype")) << genotype.err.toStdString();
}
} // namespace
