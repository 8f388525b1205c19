#include "cli/commandarguments.h"

#include <QTextStream>

namespace {
// Put before an operand that would read as an option; no option starts with it.
const QChar kMarker(0x1F);

QString Unmask(const QString& text) {
    return text.startsWith(kMarker) ? text.mid(1) : text;
}

bool ReadLanguage(const QCommandLineParser& parser, const QCommandLineOption& option,
                  Language& language, QString& error) {
    const QString code = Unmask(parser.value(option));
    if (code == "de") {
        language = LanguageGerman;
    } else if (code == "en") {
        language = LanguageEnglish;
    } else {
        error =
            "bad value \"" + code + "\" for --" + option.names().first() + ": expected de or en";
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
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption lang("lang", "output language", "de|en", "en");
    const QCommandLineOption output("o", "output file", "FILE");
    parser.addOption(help);
    parser.addOption(lang);
    const QCommandLineOption ui("ui", "resource strings", "de|en", "en");
    if (m_withOutputFile) {
        parser.addOption(output);
    }
    if (m_withUiLanguage) {
        parser.addOption(ui);
    }
    QStringList masked;
    for (const QString& argument : arguments) {
        const bool operand = argument.startsWith('-') && argument.contains(' ');
        masked << (operand ? kMarker + argument : argument);
    }
    if (!parser.parse(masked)) {
        error = parser.errorText();
        return false;
    }
    m_helpWanted = parser.isSet(help);
    if (m_helpWanted) {
        return true;
    }
    const QStringList positional = parser.positionalArguments();
    m_operands.clear();
    for (qsizetype i = 1; i < positional.size(); ++i) { // 0 is the command
        m_operands << Unmask(positional[i]);
    }
    if (m_operands.size() < m_operandNames.size()) {
        error = "missing " + m_operandNames[m_operands.size()] + " (usage: " + m_usage + ")";
        return false;
    }
    if (m_operands.size() > m_operandNames.size()) {
        error = "unexpected argument \"" + m_operands[m_operandNames.size()] +
                "\" (usage: " + m_usage + ")";
        return false;
    }
    if (!ReadLanguage(parser, lang, m_language, error) ||
        (m_withUiLanguage && !ReadLanguage(parser, ui, m_uiLanguage, error))) {
        return false;
    }
    if (m_withOutputFile && parser.isSet(output)) {
        m_outputFile = Unmask(parser.value(output));
        if (m_outputFile.isEmpty()) {
            error = "empty file name after -o";
            return false;
        }
    }
    return true;
}

std::optional<int> CCommandArguments::Accept(const QStringList& arguments) {
    QString error;
    if (!Parse(arguments, error)) {
        return Fail(error);
    }
    if (m_helpWanted) {
        QTextStream(stdout) << "Usage: " << m_usage << '\n';
        return 0;
    }
    return std::nullopt;
}

void CCommandArguments::Warn(const QString& message) {
    QTextStream(stderr) << "tamrik-cli: " << message << '\n';
}

int CCommandArguments::Fail(const QString& message, int status) {
    Warn(message);
    return status;
}
