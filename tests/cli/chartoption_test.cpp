/*
 * Runs the command line program as a child process and checks the chart option of cross and infer:
 * exit status, both output streams and the files left behind. RunCli gives each run its own
 * environment and returns an Outcome, while ReadFile and Titles turn a written SVG into a list of
 * strings compared in order. The tests share no state, since each works in a temporary folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// A status of -1 marks a crashed process, so that a crash can't pass for one of the expected codes
// 0, 1 and 2.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// tamrik-cli as a script runs it on a machine without a display, with fresh settings scopes.
Outcome RunCli(const QStringList& arguments) {
    const QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a platform set by the caller could hide that the program needs a
    // display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("XDG_CONFIG_DIRS", config.path() + "/system");
    environment.insert("XDG_CONFIG_HOME", config.path() + "/user");
    process.setProcessEnvironment(environment);
    process.start(TAMRIK_CLI, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that can't be opened reads as empty, so a missing chart or listing fails the caller's
// check.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Titles(const QByteArray& svg) {
    QStringList titles;
    const QRegularExpression title("<title>([^<]*)</title>");
    for (auto match = title.globalMatch(QString::fromUtf8(svg)); match.hasNext();) {
        titles << match.next().captured(1);
    }
    return titles;
}

TEST(ChartOption, CrossAndInferDrawTheirChartsWithoutADisplay) {
    QTemporaryDir folder;
    const QString svg = folder.filePath("cross.svg");
    const Outcome cross =
        RunCli({"cross", "Aa CC EE Gg PP", "Aa CC EE Gg PP", "--chart", svg, "--lang", "de"});
    ASSERT_EQ(cross.status, 0) << cross.err.toStdString();
    EXPECT_EQ(cross.err, "");
    // The listing is as without the chart.
    EXPECT_EQ(cross.out, RunCli({"cross", "Aa CC EE Gg PP", "Aa CC EE Gg PP", "--lang", "de"}).out);
    // Both parents are Aa and Gg, and each of these loci shows its dominant form in 3/4 of the
    // young: 9/16 = 56.25 %, 3/16 = 18.75 % twice, and 1/16 = 6.25 %.
    EXPECT_EQ(Titles(ReadFile(svg)), (QStringList{"Wildagouti: 56.25 %", "Silberagouti: 18.75 %",
                                                  "Schwarz: 18.75 %", "Anthrazit: 6.25 %"}));

    // The capital extension must select PNG as a small one would.
    const QString png = folder.filePath("infer.PNG");
    const QString listing = folder.filePath("infer.txt");
    const Outcome infer =
        RunCli({"infer", "Golden Agouti", "Golden Agouti", "Black", "--chart", png, "-o", listing});
    ASSERT_EQ(infer.status, 0) << infer.err.toStdString();
    EXPECT_EQ(infer.out, "");
    EXPECT_FALSE(ReadFile(listing).isEmpty());
    // Naming the format makes other image data fail to load; a null image has width 0 and fails
    // the next check.
    const QImage image(png, "PNG");
    EXPECT_GE(image.width(), 1000);
    EXPECT_GT(image.height(), 100);
}

TEST(ChartOption, ABadNameExitsTwoAndAFailedWriteOne) {
    QTemporaryDir folder;
    const QString listing = folder.filePath("cross.txt");
    const Outcome bad =
        RunCli({"cross", "Black", "Black", "--chart", folder.filePath("c.jpg"), "-o", listing});
    // The chart's name is refused before any output: neither the listing nor the chart may exist
    // afterwards.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.count('\n'), 1) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(listing));
    EXPECT_FALSE(QFile::exists(folder.filePath("c.jpg")));
    // A folder below a regular file can never be made.
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const char* command : {"cross", "infer"}) {
        const Outcome failed =
            RunCli({command, "Black", "Black", "--chart", folder.filePath("file/chart.svg")});
        EXPECT_EQ(failed.status, 1) << command;
        EXPECT_EQ(failed.err.count('\n'), 1) << failed.err.toStdString();
        EXPECT_TRUE(failed.err.contains("file/chart.svg")) << failed.err.toStdString();
    }
}
} // namespace
