/*
 * Parses a command's arguments into members the command reads afterwards, and holds the shared
 * ways of printing and failing. A command first declares what it takes with the Accept methods for
 * options, then calls Accept, which runs Parse and turns the outcome into an exit status or
 * nothing. Arguments that could be mistaken for options travel through Qt's parser behind a marker
 * character, which is taken off again wherever an operand or value is read.
 */
#include "cli/commandarguments.h"

#include "cli/argumenttext.h"
#include "report/messagetext.h"

#include <cstdio>

#include <sys/stat.h>

namespace {
// Put before an operand that would read as an option; no option starts with it.
const QChar kMarker(0x1F);

// Text without the marker comes back unchanged, so this can be applied to each operand and value
// whether or not it was masked.
QString Unmask(const QString& text) {
    return text.startsWith(kMarker) ? text.mid(1) : text;
}

// Whether two names are one file, through links of either kind.
bool SameFile(const QString& first, const QString& second) {
    struct stat one {};
    struct stat other {};
    // Both names must exist to count as the same: an output file still to be created fails stat,
    // and the answer is false. The device is compared too because inode numbers repeat between
    // file systems.
    return ::stat(CArgumentText::Bytes(first).c_str(), &one) == 0 &&
           ::stat(CArgumentText::Bytes(second).c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The option needs "en" as its default in the parser, since an option left out is read here like
// one given. The language is written only for a known code, which must be in lower case: "DE" ends
// in the error.
bool ReadLanguage(const QCommandLineParser& parser, const QCommandLineOption& option,
                  Language& language, QString& error) {
    const QString code = Unmask(parser.value(option));
    if (code == "de") {
        language = LanguageGerman;
    } else if (code == "en") {
        language = LanguageEnglish;
    } else {
        error = "bad value " + CArgumentText::Quote(code) + " for --" + option.names().first() +
                ": expected de or en";
        return false;
    }
    return true;
}
} // namespace

CCommandArguments::CCommandArguments(QString usage, QStringList operandNames, bool withOutputFile)
    : m_usage(std::move(usage)), m_operandNames(std::move(operandNames)),
      m_withOutputFile(withOutputFile) {
}

bool CCommandArguments::Parse(const QStringList& arguments, QString& error) {
    QCommandLineParser parser;
    // Options may follow operands, so "cross A B --lang de" reads --lang as an option and not as
    // two more operands.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption lang("lang", "output language", "de|en", "en");
    const QCommandLineOption output("o", "output file", "FILE");
    parser.addOption(help);
    parser.addOption(lang);
    const QCommandLineOption ui("ui", "resource strings", "de|en", "en");
    const QCommandLineOption chart("chart", "chart picture", "FILE");
    // Options a command has not declared stay unregistered, so giving one fails as an unknown
    // option.
    if (m_withChartFile) {
        parser.addOption(chart);
    }
    if (m_withOutputFile) {
        parser.addOption(output);
    }
    if (m_withUiLanguage) {
        parser.addOption(ui);
    }
    for (const QString& name : m_switchNames) {
        parser.addOption(QCommandLineOption(name, name));
    }
    // Names and hints are parallel lists, which AcceptValue extends together.
    for (qsizetype i = 0; i < m_valueNames.size(); ++i) {
        parser.addOption(QCommandLineOption(m_valueNames[i], m_valueNames[i], m_valueHints[i]));
    }
    // Qt takes an argument with a leading dash for an option, so one that also holds a blank or a
    // tab gets the marker in front. "-- -- -- -- --" then arrives among the positional arguments,
    // while "--lang" goes through as it is.
    QStringList masked;
    for (const QString& argument : arguments) {
        const bool operand =
            argument.startsWith('-') && (argument.contains(' ') || argument.contains('\t'));
        masked << (operand ? kMarker + argument : argument);
    }
    if (!parser.parse(masked)) {
        error = ParseError(parser);
        return false;
    }
    // Help is settled before the operands are counted, so "cross --help" works without parents.
    // The members below are then not filled.
    m_helpWanted = parser.isSet(help);
    if (m_helpWanted) {
        return true;
    }
    const QStringList positional = parser.positionalArguments();
    m_operands.clear();
    // Qt skips the first entry of the list as the program's name, so the list must start with that
    // name, followed by the command.
    for (qsizetype i = 1; i < positional.size(); ++i) { // 0 is the command
        m_operands << Unmask(positional[i]);
    }
    // The count of operands given is also the index of the first one missing: with PARENT1 alone
    // it is 1, which names PARENT2. Past this check every declared name has an operand at the same
    // index.
    if (m_operands.size() < m_operandNames.size()) {
        error = "missing " + m_operandNames[m_operands.size()] + " (usage: " + m_usage + ")";
        return false;
    }
    if (!m_withMoreOperands && m_operands.size() > m_operandNames.size()) {
        error = "unexpected argument " + CArgumentText::Quote(m_operands[m_operandNames.size()]) +
                " (usage: " + m_usage + ")";
        return false;
    }
    // Without AcceptUiLanguage the second read is skipped, because ui was never registered with
    // the parser, and m_uiLanguage keeps English.
    if (!ReadLanguage(parser, lang, m_language, error) ||
        (m_withUiLanguage && !ReadLanguage(parser, ui, m_uiLanguage, error))) {
        return false;
    }
    m_switchesOn.clear();
    for (const QString& name : m_switchNames) {
        if (parser.isSet(name)) {
            m_switchesOn << name;
        }
    }
    m_valuesGiven.clear();
    m_valuesSet.clear();
    m_valueLists.clear();
    // The three lists get one entry for each declared name, given or not, so an index into
    // m_valueNames fits them all. The flag in m_valuesSet tells an option left out from one given
    // with an empty value.
    for (const QString& name : m_valueNames) {
        m_valuesSet << parser.isSet(name);
        m_valuesGiven << (parser.isSet(name) ? Unmask(parser.value(name)) : QString());
        QStringList& values = m_valueLists.emplace_back();
        for (const QString& value : parser.values(name)) {
            values << Unmask(value);
        }
    }
    if (m_withOutputFile && parser.isSet(output)) {
        m_outputFile = Unmask(parser.value(output));
        if (m_outputFile.isEmpty()) {
            error = "empty file name after -o";
            return false;
        }
        // This has to be settled before the command runs, as writing the output would destroy its
        // own input. Operands under another name, such as PARENT1, are not file names and are not
        // compared.
        for (qsizetype i = 0; i < m_operandNames.size(); ++i) {
            if (m_operandNames[i] == kInputFile && SameFile(m_operands[i], m_outputFile)) {
                error = "-o " + CArgumentText::Quote(m_outputFile) + " names the file read, " +
                        CArgumentText::Quote(m_operands[i]) + ": it would be lost";
                return false;
            }
        }
    }
    if (m_withChartFile && parser.isSet(chart)) {
        m_chartFile = Unmask(parser.value(chart));
        // The ending chooses the picture's format, so a wrong one is refused here, before the
        // command has done its work. Case does not matter: "a.PNG" passes.
        if (!m_chartFile.endsWith(".png", Qt::CaseInsensitive) &&
            !m_chartFile.endsWith(".svg", Qt::CaseInsensitive)) {
            error = "the chart's file name " + CArgumentText::Quote(m_chartFile) +
                    " must end in .png or .svg";
            return false;
        }
    }
    return true;
}

// A status means the command must return it at once: kExitBadInput after a failed parse, or
// Print's result after the usage. Only an empty result leaves operands and options ready to use.
std::optional<int> CCommandArguments::Accept(const QStringList& arguments) {
    QString error;
    if (!Parse(arguments, error)) {
        return Fail(error);
    }
    if (m_helpWanted) {
        return Print("Usage: " + m_usage + '\n');
    }
    return std::nullopt;
}

std::optional<QString> CCommandArguments::GetValue(const QString& name) const {
    const qsizetype at = m_valueNames.indexOf(name);
    // The size check covers a call before the lists are filled, when m_valuesSet is still empty.
    if (at < 0 || at >= m_valuesSet.size() || !m_valuesSet[at]) {
        return std::nullopt;
    }
    return m_valuesGiven[at];
}

// An undeclared name and an option not given both yield an empty list.
QStringList CCommandArguments::GetValues(const QString& name) const {
    const qsizetype at = m_valueNames.indexOf(name);
    return at < 0 || at >= m_valueLists.size() ? QStringList() : m_valueLists[at];
}

QString CCommandArguments::ParseError(const QCommandLineParser& parser) {
    // Qt's message would hold the option as given, of any length.
    const QStringList unknown = parser.unknownOptionNames();
    return unknown.isEmpty() ? parser.errorText()
                             : "unknown option " + CArgumentText::Quote(unknown.first());
}

int CCommandArguments::Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The flush belongs to the test: fwrite may only have filled the buffer, and a full disk or
    // closed pipe would show up later, after success was reported.
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     stdout) == static_cast<std::size_t>(bytes.size()) &&
                         std::fflush(stdout) == 0;
    return written ? 0 : Fail("cannot write to standard output", kExitFailed);
}

void CCommandArguments::Warn(const QString& message) {
    // Whatever a message holds, it stays one line.
    const std::string line =
        "tamrik-cli: " + CMessageText::OneLine(CArgumentText::Bytes(message)) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

int CCommandArguments::Fail(const QString& message, int status) {
    Warn(message);
    return status;
}
