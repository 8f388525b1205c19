/*
 * Prints a help file on standard output, wrapped to a width in columns. The width comes from
 * --width or the terminal, the file from the operand or the installation's settings. The reader
 * passes on each wrapped line through a callback that writes it at once, so failures to write and
 * failures to read are told apart only at the end.
 */
#include "cli/helpcommand.h"

#include "cli/argumenttext.h"
#include "cli/commandarguments.h"
#include "cli/stderrsink.h"
#include "help/charactermeasure.h"
#include "help/helptext.h"
#include "report/messagetext.h"
#include "resources/languagefolder.h"
#include "resources/resourceset.h"
#include "settings/settingsstore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {
const char* const kUsage = "tamrik-cli help [--width N] [FILE]";
constexpr int kDefaultWidth = 80;

// A positive COLUMNS wins over the terminal's real size. With output sent to a pipe or file there
// is no terminal to ask, and the width is kDefaultWidth.
int TerminalWidth() {
    bool valid = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &valid);
    if (valid && columns > 0) {
        return columns;
    }
    winsize size{};
    if (isatty(STDOUT_FILENO) != 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0) {
        return size.ws_col;
    }
    return kDefaultWidth;
}
} // namespace

int CHelpCommand::Run(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption width("width", "columns", "N");
    parser.addOptions({help, width});
    if (!parser.parse(arguments)) {
        return CCommandArguments::Fail(CCommandArguments::ParseError(parser));
    }
    if (parser.isSet(help)) {
        return CCommandArguments::Print(QString("Usage: ") + kUsage + '\n');
    }
    const QStringList positional = parser.positionalArguments(); // 0 is the command
    // The command and one file make two, so the third entry is the first one too many.
    if (positional.size() > 2) {
        return CCommandArguments::Fail("unexpected argument " +
                                       CArgumentText::Quote(positional[2]) + " (usage: " + kUsage +
                                       ")");
    }
    int columns = TerminalWidth();
    // An explicit width replaces the measured one. "0", "-5" and "wide" are all refused, so
    // columns is positive from here on.
    if (parser.isSet(width)) {
        bool valid = false;
        columns = parser.value(width).toInt(&valid);
        if (!valid || columns <= 0) {
            return CCommandArguments::Fail("bad value " +
                                           CArgumentText::Quote(parser.value(width)) +
                                           " for --width: expected a positive number");
        }
    }

    std::string path;
    if (positional.size() > 1) {
        path = CArgumentText::Bytes(positional[1]);
    } else {
        // The installation directory as the program finds it, read without writing: a
        // terminal tool neither creates nor rewrites the user's preferences.
        CSettings settings(800, 600);
        CStderrSink sink;
        if (!CSettingsStore::LoadInstallation(settings, sink)) {
            // Why the help is looked for in ".".
            if (const auto message = settings.TakePendingMessage()) {
                sink.Show(message->text, message->style);
            }
        }
        // The folder must be set before HelpFilePath, which takes its path from these settings.
        settings.m_languageFolder = CLanguageFolder::For(
            QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
        path = CHelpText::HelpFilePath(settings);
    }
    const CResourceSet strings = CResourceSet::Select(QCoreApplication::applicationDirPath());
    const CCharacterMeasure measure;
    // Each line goes out as it is wrapped, so memory does not grow with the file.
    bool written = true;
    CHelpText reader(
        [&written](std::string_view line) {
            // A control character of the file would act on the terminal.
            const std::string printed = CMessageText::Printable(line);
            // Each call overwrites written, so the reader has to stop at the first false: a later
            // line that succeeded would hide the failure.
            written = std::fwrite(printed.data(), 1, printed.size(), stdout) == printed.size() &&
                      std::fputc('\n', stdout) != EOF;
            return written;
        },
        measure);
    // The path in quotes, so that the message stays one short line whatever the name holds.
    const std::string cantOpen =
        strings.String(IDS_CANT_OPEN_FILE) + " " + CMessageText::Quote(path);
    std::string message;
    const bool read = reader.ReadTextFile(path, cantOpen, kHelpTabWidth, columns, message);
    // Writing is checked before reading, because a reader stopped by the callback may report
    // failure too, and the message would then blame the help file. The flush brings out errors on
    // lines still in the buffer.
    if (!written || std::fflush(stdout) != 0) {
        return CCommandArguments::Fail("cannot write to standard output",
                                       CCommandArguments::kExitFailed);
    }
    if (!read) {
        // The cause is recognised by comparing the message with the text for a file that is too
        // large. That case exits with 1; other read failures, such as a file that cannot be
        // opened, count as bad input and exit with 2.
        const bool tooLarge = message == CHelpText::TooLargeText(path);
        return CCommandArguments::Fail(QString::fromStdString(message),
                                       tooLarge ? CCommandArguments::kExitFailed
                                                : CCommandArguments::kExitBadInput);
    }
    return 0;
}
