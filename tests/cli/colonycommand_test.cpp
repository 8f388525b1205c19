/*
 * Runs tamrik-cli as a separate process and checks what its user sees: exit status, standard
 * output, standard error and saved files. Tests write registers into a temporary folder or use
 * colony_small.csv of the golden folder, then call RunCli, which gives the program empty settings
 * and returns an Outcome. The expected text comes from golden files, from literals, or from a
 * second run that must agree with the first. Status 0 is an answer, 1 an impossible register, 2
 * bad arguments or input, 3 too much work.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmpxx.h>

#include <map>

#include <unistd.h>

namespace {
// What a run left behind. A status of -1 means that the process did not exit normally, so a crash
// cannot pass for one of the program's own statuses.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Taken from the source folder given at build time, so the tests find the files from whatever
// folder they are started in.
const QString kGolden = QString(TAMRIK_SOURCE_DIR) + "/tests/golden";

// tamrik-cli with fresh, empty settings scopes, in the folder of the golden files.
Outcome RunCli(const QStringList& arguments) {
    // Removed with its contents when the function returns, so no run sees settings left by
    // another.
    const QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited; these two replace the places where the system's
    // and the user's settings are looked up, so the settings of whoever runs the tests cannot
    // change language or output.
    environment.insert("XDG_CONFIG_DIRS", config.path() + "/system");
    environment.insert("XDG_CONFIG_HOME", config.path() + "/user");
    process.setProcessEnvironment(environment);
    // Lets the tests name colony_small.csv without a path. Files in temporary folders are
    // therefore passed with their full path.
    process.setWorkingDirectory(kGolden);
    process.start(TAMRIK_CLI, arguments);
    // Waits up to a minute. EXPECT is used since a function with a result cannot hold an ASSERT;
    // the arguments in the message tell which of many runs failed.
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be read gives the same empty bytes as an empty one. Comparisons with output
// that is known not to be empty still fail then.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held before. The ASSERT leaves just this helper, not the test that called
// it, which goes on with the failure recorded.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Covers the default English listing byte for byte, then one animal in German on standard output
// and saved with -o. The saved bytes are derived from the printed ones, so the two ways out cannot
// drift apart.
TEST(ColonyCommand, ListingOfASmallRegisterIsTheGoldenOneAndSavesInSavesForm) {
    const Outcome listing = RunCli({"colony", "colony_small.csv"});
    ASSERT_EQ(listing.status, 0) << listing.err.toStdString();
    EXPECT_EQ(listing.err, "");
    EXPECT_EQ(listing.out, ReadFile(kGolden + "/colony_small_en.txt"));

    const QTemporaryDir folder;
    const QString saved = folder.filePath("colony.txt");
    const Outcome german = RunCli({"colony", "colony_small.csv", "Ezra", "--lang", "de"});
    ASSERT_EQ(german.status, 0);
    // Output is UTF-8, so the sharp s is the two bytes C3 9F here.
    EXPECT_TRUE(german.out.contains("Farbe: Altwei\xC3\x9F [rubinrote Augen]  Vater: Cato"));
    EXPECT_TRUE(german.out.contains("\n    tr\xC3\xA4gt e: 0.1626\n"));
    // The same arguments as the run above plus -o, which moves the listing to the file and leaves
    // standard output empty.
    const Outcome save =
        RunCli({"colony", "colony_small.csv", "Ezra", "--lang", "de", "-o", saved});
    EXPECT_EQ(save.status, 0) << save.err.toStdString();
    EXPECT_EQ(save.out, "");
    // A saved listing differs from the printed one in two ways: one byte for each character, as in
    // Latin-1, and CR LF at the line ends. This holds as long as the encoding has all the
    // characters; ids of other scripts are tested further down.
    EXPECT_EQ(ReadFile(saved), QString::fromUtf8(german.out).toLatin1().replace("\n", "\r\n"));
}

TEST(ColonyCommand, AGermanRegisterIsReadAndColumnsThatLookLikeTheRegistersAreWarnedOf) {
    const QTemporaryDir folder;
    const QString german = folder.filePath("zucht.csv");
    WriteFile(german, "Name;Geschlecht;Farbe;Vater;Mutter;Geboren\nS;m;Wildagouti;;;\n"
                      "D;w;Schwarz;;;\nY1;;Schwarz;S;D;2024\n");
    // The same three animals with English headings, sexes and colours, and without the column
    // Geboren. Equal tables show that the German words are translated and that the year of birth
    // changes nothing.
    const QString english = folder.filePath("colony.csv");
    WriteFile(english, "id;sex;colour;sire;dam\nS;m;Golden Agouti;;\nD;f;Black;;\nY1;;Black;S;D\n");
    const Outcome read = RunCli({"colony", german, "--tsv"});
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(read.out, RunCli({"colony", english, "--tsv"}).out);

    // Two headings are near misses of known ones and Notizen is not. The near misses are warned
    // of, in one line and with the name to use, but the register is still answered with status 0;
    // Notizen is kept without a word.
    const QString similar = folder.filePath("similar.csv");
    WriteFile(similar, "id;Geschlect;Fellfarbe;Notizen\nS;m;Schwarz;\n");
    const Outcome warned = RunCli({"colony", similar, "--tsv"});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, "tamrik-cli: \"" + similar.toUtf8() +
                              "\": warning: column \"Geschlect\" is kept as text: name it sex (or "
                              "Geschlecht) to have it read; column \"Fellfarbe\" is kept as text: "
                              "name it colour (or Farbe) to have it read\n");
}

TEST(ColonyCommand, EveryProblemOfARegisterIsToldUpToTwentyThenHowManyMore) {
    const QTemporaryDir folder;
    const QString few = folder.filePath("few.csv");
    WriteFile(few, "id;sex;colour;sire\nS;m;Schwartz;\nD;x;Black;\nY;;;Nobody\n");
    const Outcome told = RunCli({"colony", few});
    EXPECT_EQ(told.status, 2);
    // Nothing is answered from a register with problems, not even for its sound lines.
    EXPECT_EQ(told.out, "");
    const QByteArray file = "tamrik-cli: \"" + few.toUtf8() + "\", line ";
    EXPECT_EQ(told.err, file + "2, field \"colour\": unknown colour name \"Schwartz\": Schwarz?\n" +
                            file +
                            "3, field \"sex\": unknown sex \"x\" (m, f, male, female, w, "
                            "m\xC3\xA4nnlich, weiblich, or empty)\n" +
                            file + "4, field \"sire\": sire \"Nobody\" is not in the register\n");

    // Twenty-five animals with the same misspelt colour, five more than are told one by one.
    QByteArray text = "id,colour\n";
    for (int animal = 0; animal < 25; ++animal) {
        text += "A" + QByteArray::number(animal) + ",Blak\n";
    }
    const QString many = folder.filePath("many.csv");
    WriteFile(many, text);
    // Both commands read the register in the same way, so both must cut off the list alike.
    for (const QStringList& arguments :
         {QStringList{"colony", many}, QStringList{"plan", many, "--target", "Black"}}) {
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 2);
        const QList<QByteArray> lines = run.err.split('\n');
        // Twenty problems, one line for the remaining five, and the empty piece after the last
        // line end: 22.
        ASSERT_EQ(lines.size(), 22) << run.err.toStdString();
        EXPECT_TRUE(lines[19].contains("line 21, field \"colour\"")) << lines[19].toStdString();
        EXPECT_EQ(lines[20], "tamrik-cli: \"" + many.toUtf8() + "\": 5 more problems");
    }
}

// A register of two unrelated parents and their young asks the same question as infer, so two
// separate commands must print the same chances. The young are written with Black once and Schwarz
// once, which infer is given as Black=2.
TEST(ColonyCommand, TwoFoundersAndTheirLitterGiveTheLinesOfInfer) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("litter.csv");
    WriteFile(file, "id;sex;colour;sire;dam\nS;m;Golden Agouti;;\nD;f;Black;;\n"
                    "Y1;;Black;S;D\nY2;;Schwarz;S;D\nY3;;Golden Agouti;S;D\n");
    // The animals are named dam first, and the table has to follow the order of the arguments and
    // not that of the register.
    const Outcome colony = RunCli({"colony", file, "D", "S", "--tsv"});
    ASSERT_EQ(colony.status, 0) << colony.err.toStdString();
    const Outcome infer =
        RunCli({"infer", "Golden Agouti", "Black", "Black=2", "Golden Agouti", "--tsv"});
    ASSERT_EQ(infer.status, 0);
    // The parents' pair and genotype lines, parent 2 first as named, with the ids.
    QByteArray expected = "section\tanimal\tlocus\titem\tfraction\tprobability\n";
    for (const auto& [parent, id] : {std::pair{"2", "D"}, std::pair{"1", "S"}}) {
        for (const QByteArray section : {"pair", "genotype"}) {
            for (const QByteArray& line : infer.out.split('\n')) {
                // Keeps the lines of one section and one parent, in the order infer printed them;
                // lines of other sections are passed over.
                if (line.startsWith(section + "\t" + parent + "\t")) {
                    // The cut drops the section, a tab and the one-digit parent: from "pair", a
                    // tab, "2" and the rest, mid(6) starts at the tab after the 2. A parent's
                    // label of more than one character would need another offset.
                    expected += section + "\t" + id + line.mid(section.size() + 2) + "\n";
                }
            }
        }
    }
    EXPECT_EQ(colony.out, expected);
}

// Checks the shape of both plan tables: one named pair, and a ranking with its block of lines for
// each pair. Inbreeding values are compared with Wright's coefficient worked out by hand.
TEST(ColonyCommand, PlanTablesOfOnePairAndOfARanking) {
    const Outcome pair = RunCli({"plan", "colony_small.csv", "Cato", "Dora", "--tsv"});
    ASSERT_EQ(pair.status, 0) << pair.err.toStdString();
    QList<QByteArray> lines = pair.out.split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "section\tsire\tdam\titem\tfraction\tprobability");
    EXPECT_TRUE(lines[1].startsWith("next\tCato\tDora\t"));
    // The last piece of the split is the empty one after the final line end, so the last line is
    // at size - 2. Inbreeding has no item, hence the two tabs in a row.
    EXPECT_EQ(lines[lines.size() - 2], "inbreeding\tCato\tDora\t\t1/4\t0.2500");

    // The target is written in lower case with blanks around it, which must not matter.
    const Outcome ranking = RunCli({"plan", "colony_small.csv", "--target", " black ", "--dams",
                                    "Bela,Fia", "--litter", "2", "--top", "3", "--tsv"});
    ASSERT_EQ(ranking.status, 0) << ranking.err.toStdString();
    lines = ranking.out.split('\n');
    ASSERT_EQ(lines.size(), 14); // heading, four lines a pair, and the end
    for (int at = 0; at < 3; ++at) {
        EXPECT_TRUE(lines[1 + 4 * at].startsWith("target\t")) << at;
        EXPECT_TRUE(lines[2 + 4 * at].startsWith("litter\t"));
        // The item of a litter line is the size of the litter, as given by --litter.
        EXPECT_TRUE(lines[2 + 4 * at].split('\t')[3] == "2");
        EXPECT_TRUE(lines[3 + 4 * at].startsWith("inbreeding\t"));
        EXPECT_TRUE(lines[4 + 4 * at].startsWith("diversity\t"));
    }
    // Fia is Amon's daughter, and Cato's half sister.
    const Outcome all = RunCli({"plan", "colony_small.csv", "--target", "Black", "--tsv"});
    // A father and his daughter are one step apart, (1/2)^2 = 1/4 for their young; half siblings
    // are two steps apart through the shared parent, (1/2)^3 = 1/8.
    EXPECT_TRUE(all.out.contains("\ninbreeding\tAmon\tFia\t\t1/4\t0.2500\n"));
    EXPECT_TRUE(all.out.contains("\ninbreeding\tCato\tFia\t\t1/8\t0.1250\n"));

    const Outcome listing = RunCli({"plan", "colony_small.csv", "Cato", "Dora"});
    ASSERT_EQ(listing.status, 0);
    // The listing gives the decimal before the fraction, the table the fraction before the
    // decimal.
    EXPECT_TRUE(listing.out.contains("Coefficient of inbreeding of the young (Wright's): "
                                     "0.2500 (1/4)\n"));
}

// The fraction of each pair's target line.
std::map<QByteArray, QByteArray> Targets(const QByteArray& table) {
    // Keyed by sire and dam, so tables ranked in different orders can be compared pair by pair.
    std::map<QByteArray, QByteArray> targets;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Asking for six fields first keeps the empty piece after the last line end from being
        // indexed; the heading drops out since its first field is "section".
        if (fields.size() == 6 && fields[0] == "target") {
            targets[fields[1] + " " + fields[2]] = fields[4];
        }
    }
    return targets;
}

// Checks that several targets are taken as "any of these colours", and then that --max-inbreeding
// removes pairs, counts them and says so in both languages.
TEST(ColonyCommand, SeveralTargetsAreRankedByTheirSumAndALimitOfInbreedingLeavesPairsOut) {
    // A --top well above the nine pairs, so no pair is missing from a table because of its rank.
    const QStringList plan = {"plan", "colony_small.csv", "--tsv", "--top", "100"};
    const Outcome black = RunCli(plan + QStringList{"--target", "Black"});
    const Outcome lilac = RunCli(plan + QStringList{"--target", "lilac"});
    // Platin is Lilac under its German name and Schwarz is Black again. The heading must therefore
    // show two colours, and Black must not be added twice to the sum.
    const Outcome both = RunCli(
        plan + QStringList{"--target", "Black", "--target", "Platin", "--target", "Schwarz"});
    ASSERT_EQ(both.status, 0) << both.err.toStdString();
    EXPECT_TRUE(both.out.contains("\ntarget\tAmon\tBela\tBlack | Lilac\t"))
        << both.out.toStdString();
    const std::map<QByteArray, QByteArray> one = Targets(black.out);
    const std::map<QByteArray, QByteArray> other = Targets(lilac.out);
    const std::map<QByteArray, QByteArray> sum = Targets(both.out);
    ASSERT_EQ(sum.size(), 9u);
    for (const auto& [pair, fraction] : sum) {
        // A young has one colour, so the chances of the two colours simply add up. The fractions
        // are compared as rationals, not as rounded decimals. A pair missing from a single-colour
        // table makes at() throw, which fails the test.
        EXPECT_EQ(mpq_class(fraction.toStdString()),
                  mpq_class(one.at(pair).toStdString()) + mpq_class(other.at(pair).toStdString()))
            << pair.toStdString();
    }

    // 1/8 and its decimal leave out the same pairs, those inbred by 1/4.
    const Outcome limited =
        RunCli(plan + QStringList{"--target", "Black", "--max-inbreeding", "1/8"});
    ASSERT_EQ(limited.status, 0) << limited.err.toStdString();
    // Also checks that a decimal may be written without its leading zero.
    EXPECT_EQ(RunCli(plan + QStringList{"--target", "Black", "--max-inbreeding", ".125"}).out,
              limited.out);
    // The limited table must be smaller than the full one: otherwise the next check could pass
    // because no pair was inbred by 1/4 to begin with.
    EXPECT_LT(Targets(limited.out).size(), one.size());
    EXPECT_FALSE(limited.out.contains("\t1/4\t"));
    // A limit of 0 keeps just the pairs whose young are not inbred at all.
    const Outcome unrelated =
        RunCli(plan + QStringList{"--target", "Black", "--max-inbreeding", "0"});
    // Counted from the tables, to be compared with the number that the listing states. The listing
    // is run without --top, as the number concerns the limit and not the rank.
    const std::size_t leftOut = one.size() - Targets(unrelated.out).size();
    EXPECT_GT(leftOut, 0u);
    const Outcome listing =
        RunCli({"plan", "colony_small.csv", "--target", "Black", "--max-inbreeding", "0"});
    EXPECT_TRUE(listing.out.contains("\n/// Pairs for Black, most probable first:\n"));
    EXPECT_TRUE(listing.out.contains("\n    " +
                                     QByteArray::number(static_cast<qulonglong>(leftOut)) +
                                     " pairs left out, their young more inbred than 0/1\n"))
        << listing.out.toStdString();
    // No pair exceeds a limit of 1, yet the line is printed with 0 pairs: it appears whenever a
    // limit is given.
    const Outcome german = RunCli({"plan", "colony_small.csv", "--target", "Black", "--target",
                                   "Lilac", "--max-inbreeding", "1", "--lang", "de"});
    EXPECT_TRUE(german.out.contains("Paare f\xC3\xBCr Schwarz oder Platin, die wahrscheinlichsten "
                                    "zuerst:"))
        << german.out.toStdString();
    // The literal is broken after \xBC on purpose: the c that follows is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_TRUE(german.out.contains("\n    0 Paare ausgelassen, ihre Jungen ingez\xC3\xBC"
                                    "chteter als 1/1\n"));
    // Without the limit, the listing is as it was.
    EXPECT_FALSE(
        RunCli({"plan", "colony_small.csv", "--target", "Black"}).out.contains("left out"));
}

// One table of refused calls for colony, plan and testmate. Whatever the reason, a refusal has a
// fixed form: its status, nothing on standard output and one line on standard error.
TEST(ColonyCommand, BadArgumentsExitTwoImpossibleOneTooHardThree) {
    const QTemporaryDir folder;
    const QString impossible = folder.filePath("impossible.csv");
    WriteFile(impossible, "id,colour,sire,dam\nY,Golden Agouti,S,D\nS,Black,,\nD,Black,,\n");
    // Nine sires each mated with nine dams: ties them all together.
    QByteArray dense = "id,sex,sire,dam\n";
    // Nine males and nine females without parents, M0 to M8 and F0 to F8.
    for (int animal = 0; animal < 9; ++animal) {
        dense +=
            "M" + QByteArray::number(animal) + ",m,,\nF" + QByteArray::number(animal) + ",f,,\n";
    }
    for (int sire = 0; sire < 9; ++sire) {
        for (int dam = 0; dam < 9; ++dam) {
            // One young for each of the 81 pairs, named after its parents: Y37 is by M3 out of F7.
            dense += "Y" + QByteArray::number(sire) + QByteArray::number(dam) + ",,M" +
                     QByteArray::number(sire) + ",F" + QByteArray::number(dam) + "\n";
        }
    }
    const QString hard = folder.filePath("hard.csv");
    WriteFile(hard, dense);
    // 21 males and 20 females: more than 400 pairs.
    QByteArray many = "id,sex\n";
    // A0 to A20 are male and A21 to A40 female: 21 * 20 = 420 pairs.
    for (int animal = 0; animal < 41; ++animal) {
        many += "A" + QByteArray::number(animal) + (animal < 21 ? ",m\n" : ",f\n");
    }
    const QString crowded = folder.filePath("crowded.csv");
    WriteFile(crowded, many);
    const QString misspelt = folder.filePath("misspelt.csv");
    WriteFile(misspelt, "id,colour\nA,Black\nB,Blak\n");
    // U of unknown sex is a sire already, V a dam, W neither.
    const QString unknown = folder.filePath("unknown.csv");
    WriteFile(unknown, "id,sex,sire,dam\nU\nV\nW\nM,m\nF,f\ny,,U,V\n");
    const QString bad = folder.filePath("bad.csv");
    // Writes the bytes and returns the path, so that a file can be given within the table of
    // cases. There is one such file, and it is written while the table is being built: a second
    // use would overwrite the first before either case runs.
    const auto refusal = [&bad](const QByteArray& bytes) {
        WriteFile(bad, bytes);
        return bad;
    };

    // The message is a part of the error line that has to appear, not the whole line.
    struct Case {
        QStringList arguments;
        int status;
        QByteArray message;
    };
    // Limits are tried just beyond their ends: a litter of 0 and of 21 where 1 to 20 are allowed,
    // a --top of 10001, a confidence of 0.4999 and of 0.99995 where 0.5 to 0.9999 are. The knotted
    // register gives status 3 just with --exact; together with --approx the arguments themselves
    // are refused, with status 2, before the work matters.
    const std::vector<Case> cases = {
        {{"colony", "colony_small.csv", "Nobody"}, 2, "unknown animal \"Nobody\""},
        {{"colony", "nowhere.csv"}, 2, "nowhere.csv"},
        {{"plan", "colony_small.csv", "Dora", "Cato"}, 2, "\"Dora\" is female: not a sire"},
        {{"plan", "colony_small.csv", "Cato", "Ezra"}, 2, "\"Ezra\" is male: not a dam"},
        {{"plan", "colony_small.csv", "Gil", "Gil"}, 2, "the same animal \"Gil\""},
        {{"plan", "colony_small.csv", "Cato"}, 2, "missing DAM"},
        {{"plan", "colony_small.csv", "--target", "Zebra"},
         2,
         "unknown colour name \"Zebra\" for --target\n"},
        {{"plan", "colony_small.csv", "--target", "Schwartz"},
         2,
         "unknown colour name \"Schwartz\" for --target: Schwarz?\n"},
        {{"plan", "colony_small.csv", "--target", "Black", "--litter", "0"}, 2, "--litter"},
        {{"plan", "colony_small.csv", "--target", "Black", "--litter", "21"}, 2, "1 to 20"},
        {{"plan", "colony_small.csv", "--target", "Black", "--top", "10001"}, 2, "--top"},
        {{"plan", "colony_small.csv", "--target", "Black", "--target", "Blak"},
         2,
         "unknown colour name \"Blak\" for --target: Black?"},
        {{"plan", "colony_small.csv", "Cato", "Dora", "--max-inbreeding", "1/4"},
         2,
         "--max-inbreeding goes with --target"},
        {{"plan", "colony_small.csv", "--target", "Black", "--max-inbreeding", "1/0"},
         2,
         "bad value \"1/0\" for --max-inbreeding"},
        {{"plan", "colony_small.csv", "--target", "Black", "--max-inbreeding", "1.5"},
         2,
         "a fraction from 0 to 1"},
        {{"plan", "colony_small.csv", "--target", "Black", "--max-inbreeding", "1/4x"},
         2,
         "--max-inbreeding"},
        {{"plan", "colony_small.csv", "--target", "Black", "--sires", "Dora"}, 2, "not a sire"},
        {{"plan", crowded, "--target", "Black"}, 2, "420 candidate pairs, at most 400"},
        {{"colony", "colony_small.csv", "Cato", "Dora", "Cato"}, 2, "\"Cato\" named twice"},
        {{"plan", unknown, "M", "U"},
         2,
         "\"U\" of unknown sex is the sire of \"y\" (line 7): not a dam"},
        {{"plan", unknown, "V", "F"},
         2,
         "\"V\" of unknown sex is the dam of \"y\" (line 7): not a sire"},
        {{"plan", unknown, "--target", "Black", "--dams", "F,U"}, 2, "\"U\" of unknown sex"},
        {{"plan", unknown, "--target", "Black", "--sires", "W,M", "--dams", "W,F"},
         2,
         "the same animal \"W\" among the sires and the dams"},
        {{"plan", "colony_small.csv", "--target", "Black", "--sires", "Cato, Cato"},
         2,
         "\"Cato\" named twice in --sires"},
        {{"plan", "colony_small.csv", "--target", "Black", "--dams", "Bela,Fia,Bela"},
         2,
         "\"Bela\" named twice in --dams"},
        {{"colony", refusal("id\na\x1B]0;pwned\x07\n")},
         2,
         "line 2, field \"id\": id \"a\\x1B]0;pwned\\x07\" holds the control character \\x1B"},
        {{"colony", impossible},
         1,
         "\"" + impossible.toUtf8() +
             "\", line 4: what is recorded of the animals up to \"D\" cannot all be true"},
        {{"plan", impossible, "S", "D"}, 1, "cannot all be true"},
        {{"colony", hard, "--exact"}, 3, "too much work"},
        {{"plan", hard, "M0", "F0", "--exact"}, 3, "too much work"},
        {{"colony", hard, "--exact", "--approx"}, 2, "exclude each other"},
        {{"testmate", "colony_small.csv"}, 2, "missing ID"},
        {{"testmate", "colony_small.csv", "Nobody"}, 2, "unknown animal \"Nobody\""},
        {{"testmate", "colony_small.csv", "Cato", "--mates", "Dora,Nobody"}, 2, "\"Nobody\""},
        {{"testmate", "colony_small.csv", "Cato", "--mates", "Amon"}, 2, "\"Amon\" is male"},
        {{"testmate", "colony_small.csv", "Cato", "--mates", "Cato"}, 2, "the animal tested"},
        {{"testmate", "colony_small.csv", "Cato", "--mates", "Dora,Dora"}, 2, "named twice"},
        {{"testmate", "colony_small.csv", "Cato", "--confidence", "0.4999"}, 2, "0.5 to 0.9999"},
        {{"testmate", "colony_small.csv", "Cato", "--confidence", "0.99995"}, 2, "--confidence"},
        {{"testmate", "colony_small.csv", "Cato", "--confidence", "95%"}, 2, "--confidence"},
        {{"testmate", misspelt, "A"}, 2, "line 3, field \"colour\": unknown colour name \"Blak\""},
        {{"testmate", impossible, "S"}, 1, "cannot all be true"},
        {{"testmate", hard, "M0", "--exact"}, 3, "too much work"},
        {{"testmate", hard, "M0", "--exact", "--approx"}, 2, "--approx"},
    };
    for (const Case& test : cases) {
        const Outcome run = RunCli(test.arguments);
        EXPECT_EQ(run.status, test.status) << test.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        // One line end means one message: no usage text and no second error after the first.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(test.message)) << run.err.toStdString();
        // The id with an escape character is quoted in its message, so the raw byte must have been
        // written out as \x1B.
        EXPECT_FALSE(run.err.contains('\x1B'));
    }
    // Without --exact the knotted register is answered approximately, and says so.
    const Outcome approximate = RunCli({"testmate", hard, "M0", "--mates", "F1"});
    EXPECT_EQ(approximate.status, 0) << approximate.err.toStdString();
    EXPECT_TRUE(approximate.out.contains("\n/// carries p: 0.6667 (approximate)\n"))
        << approximate.out.toStdString();
    // The listing marks the number itself and also explains the mark in a note.
    EXPECT_TRUE(approximate.out.contains("\n    Approximate: the register's exact answer"));
}

// Escape sequences in a file or its name could otherwise drive the terminal. They have to be
// printed as visible text such as \x1B, both in the heading of a listing and in a help file shown
// by help.
TEST(ColonyCommand, PrintsNoControlCharacterFromAFileOrItsName) {
    const QTemporaryDir folder;
    // The characters are in the name of the file; its contents are plain, so the register is
    // accepted, unlike one with such an id.
    const QString named = folder.filePath("c\x1B]0;pwned\x07.csv");
    WriteFile(named, "id,sex\nA,m\n");
    const Outcome colony = RunCli({"colony", named});
    ASSERT_EQ(colony.status, 0) << colony.err.toStdString();
    EXPECT_TRUE(colony.out.contains("c\\x1B]0;pwned\\x07.csv")) << colony.out.toStdString();
    const QString help = folder.filePath("help.txt");
    // Holds escape, bell, delete and a CR LF line end: the first three are to be spelt out, the
    // carriage return dropped.
    WriteFile(help, "a\x1B[2Jb\x07 and \x7F\r\n");
    const Outcome helped = RunCli({"help", help});
    ASSERT_EQ(helped.status, 0) << helped.err.toStdString();
    EXPECT_TRUE(helped.out.contains("a\\x1B[2Jb\\x07 and \\x7F\n")) << helped.out.toStdString();
    for (const Outcome* run : {&colony, &helped}) {
        // Looks for the raw bytes, as the spelt-out text alone would not show that they are gone.
        for (const char control : {'\x1B', '\x07', '\r'}) {
            EXPECT_FALSE(run->out.contains(control)) << int(control);
        }
    }
}
TEST(ColonyCommand, TestMatingsGiveTheTextbooksYoungInBothLanguages) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("test.csv");
    // A male that may carry p, all else known; a homozygous mate, a proven carrier (her young
    // Shown), a non-carrier and his daughter out of a non-carrier; a dead one is no mate.
    WriteFile(file, "id,sex,colour,sire,dam,genotype,status\n"
                    "X,m,Golden Agouti,,,AA CC EE GG P-\n"
                    "Hom,f,Argente Golden,,,AA CC EE GG pp\n"
                    "Car,f,Golden Agouti,,,AA CC EE GG P-\n"
                    "Other,m,Argente Golden,,,AA CC EE GG pp\n"
                    "Shown,,Argente Golden,Other,Car,\n"
                    "Non,f,Golden Agouti,,,AA CC EE GG PP\n"
                    "Daughter,f,Golden Agouti,X,Non,\n"
                    "Late,f,Argente Golden,,,AA CC EE GG pp,dead\n");
    // Without --mates the candidates are taken from the register: Other is left out as a male like
    // X, Late as dead, while Shown, whose sex is not recorded, stays in.
    const Outcome table = RunCli({"testmate", file, "X", "--tsv"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    // Five young by a pp mate: detection 31/32 = 0.9688, chance left 1/33 = 0.0303. The star is
    // the bought mate. Daughter and Non never reach the confidence, so their number of young and
    // their chance afterwards are empty, not 0.
    EXPECT_EQ(table.out, "animal\tallele\tcarrier\tmate\tyoung\tdetection\tcarrier_after\n"
                         "X\tp\t0.5000\tHom\t5\t0.9688\t0.0303\n"
                         "X\tp\t0.5000\tShown\t5\t0.9688\t0.0303\n"
                         "X\tp\t0.5000\t*\t5\t0.9688\t0.0303\n"
                         "X\tp\t0.5000\tCar\t11\t0.9578\t0.0405\n"
                         "X\tp\t0.5000\tDaughter\t\t0.5000\t\n"
                         "X\tp\t0.5000\tNon\t\t0.0000\t\n");
    // The mates are given in the reverse of their rank and with a blank after the comma; neither
    // may change the result.
    const Outcome strict =
        RunCli({"testmate", file, "X", "--mates", "Car, Hom", "--confidence", "0.99", "--tsv"});
    ASSERT_EQ(strict.status, 0) << strict.err.toStdString();
    // Skips the heading and takes the three mates: the two that were named and the bought one,
    // which comes in addition. For 7 young detection is 127/128 = 0.9922 and the chance left 1/129
    // = 0.0078.
    EXPECT_EQ(strict.out.split('\n').mid(1, 3).join('\n'), "X\tp\t0.5000\tHom\t7\t0.9922\t0.0078\n"
                                                           "X\tp\t0.5000\t*\t7\t0.9922\t0.0078\n"
                                                           "X\tp\t0.5000\tCar\t17\t0.9925\t0.0075");

    const Outcome listing = RunCli({"testmate", "colony_small.csv", "Cato"});
    ASSERT_EQ(listing.status, 0) << listing.err.toStdString();
    EXPECT_EQ(listing.out, ReadFile(kGolden + "/testmate_small_en.txt"));
    const Outcome german = RunCli({"testmate", "colony_small.csv", "Fia", "--lang", "de"});
    ASSERT_EQ(german.status, 0);
    EXPECT_TRUE(german.out.contains("/// Testpaarungen von Fia\n"));
    EXPECT_TRUE(german.out.contains("\n/// tr\xC3\xA4gt p: 0.4286 (3/7)\n"));
    EXPECT_TRUE(german.out.contains("\n    zugekauft AA CC EE GG pp  Gold  "));
    // For Amon the column says "over 100" in place of a number of young, and his detection stays
    // at 0.6667. The literal is broken after \xBC since the b that follows is a hexadecimal digit.
    EXPECT_TRUE(german.out.contains("    Amon                      Wildagouti                 "
                                    "\xC3\xBC"
                                    "ber 100  0.6667\n"));

    // Nothing to test: said on one line, no table lines.
    const Outcome known = RunCli({"testmate", file, "Non", "--tsv"});
    EXPECT_EQ(known.status, 0);
    EXPECT_EQ(known.out, "animal\tallele\tcarrier\tmate\tyoung\tdetection\tcarrier_after\n");
    EXPECT_EQ(known.err.count('\n'), 1);
    EXPECT_TRUE(known.err.contains("Non may carry no recessive allele")) << known.err.toStdString();
    // In a listing the same sentence is part of the text, on standard output and in the chosen
    // language.
    const Outcome knownListing = RunCli({"testmate", file, "Non", "--lang", "de"});
    EXPECT_EQ(knownListing.status, 0);
    EXPECT_TRUE(knownListing.out.contains("\n    Non tr\xC3\xA4gt kein rezessives Allel"));
}

// An output that is the register read, by any of its names, would lose it.
TEST(ColonyCommand, AnOutputThatIsTheRegisterIsRefused) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("reg.csv");
    // Works on a copy, so a failure of the check cannot damage the golden file.
    const QByteArray bytes = ReadFile(kGolden + "/colony_small.csv");
    WriteFile(file, bytes);
    // Three more names for the same file: a symbolic link, a hard link and a path with a needless
    // dot. The hard link is the hardest to notice, as no resolving of paths leads from it to
    // reg.csv; it takes a comparison of the files themselves.
    ASSERT_TRUE(QFile::link(file, folder.filePath("link.csv")));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(folder.filePath("hard.csv")).constData()),
              0);
    const QString dotted = folder.path() + "/./reg.csv";
    for (const QString& output :
         {file, folder.filePath("link.csv"), folder.filePath("hard.csv"), dotted}) {
        // Each command that reads a register is tried, with table and listing output; one of them
        // reads through the link, so the register's own name may be the other one.
        for (const QStringList& command :
             {QStringList{"colony", file},
              QStringList{"colony", folder.filePath("link.csv"), "--tsv"},
              QStringList{"plan", file, "Cato", "Dora"},
              QStringList{"plan", file, "--target", "Black", "--tsv"},
              QStringList{"testmate", file, "Cato"}, QStringList{"kinship", file}}) {
            const Outcome run = RunCli(command + QStringList{"-o", output});
            const std::string what = (command + QStringList{"-o", output}).join(' ').toStdString();
            EXPECT_EQ(run.status, 2) << what;
            EXPECT_TRUE(run.err.contains("names the file read")) << what << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << what;
            // Checked after each run: the refusal has to come before the output is opened for
            // writing, which would already have emptied the register.
            EXPECT_EQ(ReadFile(file), bytes) << what;
        }
    }
    // Another file beside it is written as ever.
    const Outcome beside = RunCli({"colony", file, "-o", folder.filePath("out.txt")});
    // The refusal concerns the file itself, not its folder.
    EXPECT_EQ(beside.status, 0) << beside.err.toStdString();
    EXPECT_FALSE(ReadFile(folder.filePath("out.txt")).isEmpty());
}

// Ids of any script reach the saved listing whole: in UTF-8 with a byte-order mark where
// Windows-1252 cannot hold them, and the listing opens again with the same lines.
TEST(ColonyCommand, ListingsOfIdsOfAnyScriptLoseNoCharacter) {
    // Complements the German listing above, whose characters fit into one byte each. Here the ids
    // do not, and replacing them with question marks would make animals indistinguishable.
    const QTemporaryDir folder;
    const QString file = folder.filePath("reg.csv");
    WriteFile(file, "id,sex,colour,sire,dam\nЖ1,m,Black,,\nЯ1,f,Black,,\nΑ1,,,Ж1,Я1\n");
    struct Case {
        QStringList arguments;
        QByteArray printedId;
    };
    // Each command with an id that its listing must show, so that the comparison below cannot pass
    // on a listing without such characters.
    const Case cases[] = {
        {{"colony", file}, "Α1"},
        {{"plan", file, "Ж1", "Я1"}, "Я1"},
        {{"plan", file, "--target", "Black"}, "Я1"},
        {{"testmate", file, "Ж1"}, "Я1"},
        {{"kinship", file}, "Я1"},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const Outcome printed = RunCli(c.arguments);
        ASSERT_EQ(printed.status, 0) << what << printed.err.toStdString();
        ASSERT_TRUE(printed.out.contains(c.printedId)) << what;
        // The same file is used for all cases; each run replaces the listing of the one before.
        const QString saved = folder.filePath("listing.txt");
        const Outcome save = RunCli(c.arguments + QStringList{"-o", saved});
        EXPECT_EQ(save.status, 0) << what;
        EXPECT_EQ(save.err, "") << what;
        // Expected are the printed UTF-8 bytes with a byte-order mark in front and CR LF line
        // ends. Nothing may be reported on standard error, as nothing was lost.
        EXPECT_EQ(ReadFile(saved), "\xEF\xBB\xBF" + QByteArray(printed.out).replace("\n", "\r\n"))
            << what;
    }
}
} // namespace

namespace {
// Every line of a table whose fraction field is empty, and of those how many are of section.
int EmptyFractions(const QByteArray& table, const QByteArray& section = {}) {
    // The fraction is the last field but one, before the probability. An empty one marks a chance
    // without an exact value, so this counts the approximate lines. Without a section the whole
    // table is counted.
    int empty = 0;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // The size is tested first, as the piece after the last line end has a single field.
        if (fields.size() >= 2 && fields[fields.size() - 2].isEmpty() &&
            (section.isEmpty() || fields[0] == section)) {
            ++empty;
        }
    }
    return empty;
}

// A register too tied together for the exact method is still answered, and every form of output
// has to show it: no fraction in tables, a mark and a note in listings. Also checks what --exact
// and --approx do where either method would work.
TEST(ColonyCommand, ARegisterTooHardForTheExactAnswerIsAnsweredApproximatelyAndSaysSo) {
    const QTemporaryDir folder;
    // Six sires each mated with six dams, a few young Black: one knot.
    QByteArray dense = "id,sex,colour,sire,dam\n";
    // Nine males and nine females, mated in every combination by the loops below: 81 young.
    for (int animal = 0; animal < 9; ++animal) {
        dense +=
            "M" + QByteArray::number(animal) + ",m,,,\nF" + QByteArray::number(animal) + ",f,,,\n";
    }
    for (int sire = 0; sire < 9; ++sire) {
        for (int dam = 0; dam < 9; ++dam) {
            // Black is recorded where sire and dam add up to a multiple of 4, as for Y04 or Y22:
            // 21 of the 81 young. The others have an empty colour.
            dense += "Y" + QByteArray::number(sire) + QByteArray::number(dam) + ",," +
                     ((sire + dam) % 4 == 0 ? "Black" : "") + ",M" + QByteArray::number(sire) +
                     ",F" + QByteArray::number(dam) + "\n";
        }
    }
    const QString hard = folder.filePath("hard.csv");
    WriteFile(hard, dense);
    const Outcome table = RunCli({"colony", hard, "--tsv"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    // An approximate answer is no warning: standard error stays empty, and the table itself tells.
    EXPECT_EQ(table.err, "");
    EXPECT_GT(EmptyFractions(table.out, "pair"), 0);
    EXPECT_GT(EmptyFractions(table.out, "genotype"), 0);
    // The approximate method must give the same result when run again, down to the last printed
    // digit.
    EXPECT_EQ(RunCli({"colony", hard, "--tsv"}).out, table.out); // the same bytes again
    for (const auto& [language, marks] :
         {std::pair{"en",
                    QByteArrayList{"(approximate at ", "The most probable genotypes (approximate):",
                                   "(approximate)\n", "    Approximate: "}},
          std::pair{"de", QByteArrayList{"(genähert bei ", "Genotypen (genähert):", "(genähert)\n",
                                         "    Genähert: "}}}) {
        // No --approx is given: the program changes to the approximate method by itself.
        const Outcome listing = RunCli({"colony", hard, "--lang", language});
        ASSERT_EQ(listing.status, 0);
        for (const QByteArray& mark : marks) {
            EXPECT_TRUE(listing.out.contains(mark)) << language << ": " << mark.toStdString();
        }
    }
    // --approx answers even what the exact method could; --exact keeps every fraction.
    const Outcome approximate = RunCli({"colony", "colony_small.csv", "--tsv", "--approx"});
    ASSERT_EQ(approximate.status, 0);
    // The small register can be answered exactly, so the empty fractions come from the option and
    // not from the difficulty.
    EXPECT_GT(EmptyFractions(approximate.out), 0);
    EXPECT_EQ(EmptyFractions(RunCli({"colony", "colony_small.csv", "--tsv", "--exact"}).out), 0);
    for (const QStringList& plan :
         {QStringList{"plan", "colony_small.csv", "Cato", "Dora", "--tsv"},
          QStringList{"plan", "colony_small.csv", "--target", "Black", "--tsv"}}) {
        // The exact table is the measure for the approximate one: its lines without the heading,
        // the inbreeding and the diversity are the chances of colours, and that many fractions
        // must be empty.
        const Outcome exact = RunCli(plan + QStringList{"--exact"});
        const Outcome approx = RunCli(plan + QStringList{"--approx"});
        ASSERT_EQ(exact.status, 0);
        ASSERT_EQ(approx.status, 0);
        EXPECT_EQ(EmptyFractions(exact.out), 0);
        // Every colour's chance approximate, the inbreeding and the diversity exact.
        EXPECT_EQ(EmptyFractions(approx.out), exact.out.count('\n') - 1 -
                                                  exact.out.count("\ninbreeding\t") -
                                                  exact.out.count("\ndiversity\t"));
        // The method changes the values and not which lines are printed.
        EXPECT_EQ(exact.out.count('\n'), approx.out.count('\n'));
    }
    // Two pairs ranked from the knotted register: answered with status 0 and a note, where --exact
    // would give up.
    const Outcome refused =
        RunCli({"plan", hard, "--target", "Black", "--sires", "M0,M1", "--dams", "F0"});
    EXPECT_EQ(refused.status, 0);
    EXPECT_TRUE(refused.out.contains("Approximate: the chances of the colours"));
}
} // namespace
