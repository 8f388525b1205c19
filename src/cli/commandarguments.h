#pragma once

#include "settings/language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one tamrik-cli command: its operands, --lang and, where the command
// writes a listing, -o FILE. An operand named kInputFile is a file the command reads, which -o
// may not name (by any of its names). An argument with a blank or a tab in it is always an operand,
// so that a genotype such as "-- -- -- -- --" is not taken for an option.
class CCommandArguments {
public:
    static constexpr int kExitBadInput = 2;
    static constexpr int kExitFailed = 1;
    static constexpr const char* kInputFile = "FILE";

    CCommandArguments(QString usage, QStringList operandNames, bool withOutputFile);

    // Takes --ui de|en as well, the language of the resource strings.
    void AcceptUiLanguage() { m_withUiLanguage = true; }
    // Takes any number of operands after the named ones.
    void AcceptMoreOperands() { m_withMoreOperands = true; }
    // Takes --chart FILE, a picture of the chart.
    void AcceptChartFile() { m_withChartFile = true; }
    // Takes --NAME, an option without a value.
    void AcceptSwitch(const QString& name) { m_switchNames << name; }
    // Takes --NAME VALUE.
    void AcceptValue(const QString& name, const QString& valueName) {
        m_valueNames << name;
        m_valueHints << valueName;
    }

    // Parses; when the command ends here (bad arguments or --help) says why and gives the
    // exit status.
    std::optional<int> Accept(const QStringList& arguments);

    const QString& GetUsage() const { return m_usage; }
    const QStringList& GetOperands() const { return m_operands; }
    Language GetLanguage() const { return m_language; }
    Language GetUiLanguage() const { return m_uiLanguage; }
    const QString& GetOutputFile() const { return m_outputFile; }
    const QString& GetChartFile() const { return m_chartFile; }
    bool IsSwitchOn(const QString& name) const { return m_switchesOn.contains(name); }
    // The value of --NAME, nothing when it was not given; the last where it was given more
    // than once.
    std::optional<QString> GetValue(const QString& name) const;
    // Every value of --NAME, in the order given.
    QStringList GetValues(const QString& name) const;

    // Writes text on standard output; 0, or after a message kExitFailed when it could not.
    static int Print(const QString& text);
    // The message of a failed parse, naming an unknown option in quotes.
    static QString ParseError(const QCommandLineParser& parser);
    // Writes "tamrik-cli: message" on standard error, on one line.
    static void Warn(const QString& message);
    // Warns and returns the exit status.
    static int Fail(const QString& message, int status = kExitBadInput);

private:
    // False with a one-line message in error when the arguments do not fit the command.
    bool Parse(const QStringList& arguments, QString& error);

    QString m_usage;
    QStringList m_operandNames;
    bool m_withOutputFile;
    bool m_withUiLanguage = false;
    bool m_withMoreOperands = false;
    bool m_withChartFile = false;
    QStringList m_switchNames;
    QStringList m_switchesOn;
    QStringList m_valueNames;
    QStringList m_valueHints;
    QStringList m_valuesGiven; // by m_valueNames, with m_valuesSet
    QList<bool> m_valuesSet;
    QList<QStringList> m_valueLists; // by m_valueNames
    bool m_helpWanted = false;
    QStringList m_operands;
    Language m_language = LanguageEnglish;
    Language m_uiLanguage = LanguageEnglish;
    QString m_outputFile;
    QString m_chartFile;
};
