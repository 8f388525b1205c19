#include "cli/colourscommand.h"

#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "colourlist/colourlist.h"
#include "resources/resourceset.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <optional>

namespace {
const char* const kUsage = "tamrik-cli colours [--lang de|en] [--ui de|en] [-o FILE]";

std::optional<Language> ParseLanguage(const QString& code) {
    if (code == "de") {
        return LanguageGerman;
    }
    if (code == "en") {
        return LanguageEnglish;
    }
    return std::nullopt;
}
} // namespace

int CColoursCommand::Run(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption lang("lang", "colour names", "de|en", "en");
    const QCommandLineOption ui("ui", "headings", "de|en", "en");
    const QCommandLineOption output("o", "output file", "FILE");
    parser.addOptions({help, lang, ui, output});
    if (!parser.parse(arguments)) {
        return CCommandArguments::Fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << "Usage: " << kUsage << '\n';
        return 0;
    }
    const QStringList positional = parser.positionalArguments(); // 0 is the command
    if (positional.size() > 1) {
        return CCommandArguments::Fail("unexpected argument \"" + positional[1] +
                                       "\" (usage: " + kUsage + ")");
    }
    const std::optional<Language> outputLanguage = ParseLanguage(parser.value(lang));
    const std::optional<Language> uiLanguage = ParseLanguage(parser.value(ui));
    for (const auto& [option, language] : {std::pair{&lang, outputLanguage}, {&ui, uiLanguage}}) {
        if (!language) {
            return CCommandArguments::Fail("bad value \"" + parser.value(*option) + "\" for --" +
                                           option->names().first() + ": expected de or en");
        }
    }
    const QString outputFile = parser.value(output);
    if (parser.isSet(output) && outputFile.isEmpty()) {
        return CCommandArguments::Fail("empty file name after -o");
    }
    const CResourceSet strings = *uiLanguage == LanguageGerman
                                     ? CResourceSet::BuiltIn()
                                     : CResourceSet::Select(QCoreApplication::applicationDirPath());
    if (*uiLanguage == LanguageEnglish && !strings.IsLibrary()) {
        return CCommandArguments::Fail(QString("the English resource set ") +
                                           CResourceSet::kLibraryFileName +
                                           " is missing beside tamrik-cli",
                                       CCommandArguments::kExitFailed);
    }

    CSettings settings(800, 600);
    settings.SelectOutputLanguage(*outputLanguage);
    const CLocusTable loci;
    const CColourTable colours(loci, settings);
    CListing listing;
    CColourList{listing, loci, colours, strings};

    if (outputFile.isEmpty()) {
        return CListingOutput::Print(listing)
                   ? 0
                   : CCommandArguments::Fail("cannot write to standard output",
                                             CCommandArguments::kExitFailed);
    }
    std::string message;
    const bool saved = listing.Save(QFile::encodeName(outputFile).toStdString(), message);
    if (!message.empty()) {
        CCommandArguments::Warn(QString::fromStdString(message));
    }
    return saved ? 0 : CCommandArguments::kExitFailed;
}
