/*
 * Lists the colour table in two independently chosen languages. The --lang value goes into the
 * objects and settles the output language, while --ui picks the resource set handed to the list.
 * The resource set is settled first, so a missing one ends the command before anything is built.
 */
#include "cli/colourscommand.h"

#include "cli/cliobjects.h"
#include "cli/commandarguments.h"
#include "cli/listingoutput.h"
#include "colourlist/colourlist.h"
#include "resources/languagefolder.h"
#include "resources/resourceset.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {
const char* const kUsage = "tamrik-cli colours [--lang de|en] [--ui de|en] [-o FILE]";

// --ui en asks for the English set whatever language the locale gives a packaged installation.
QString EnglishFolder() {
    // Qt needs the application object to exist for this path. It is turned into file name bytes
    // for the folder lookup and back into a QString afterwards.
    const QString folder = QCoreApplication::applicationDirPath();
    return QFile::decodeName(
        CLanguageFolder::EnglishFolder(QFile::encodeName(folder).toStdString()).c_str());
}
} // namespace

int CColoursCommand::Run(const QStringList& arguments) {
    CCommandArguments args(kUsage, {}, true);
    args.AcceptUiLanguage();
    if (const std::optional<int> status = args.Accept(arguments)) {
        return *status;
    }
    const bool english = args.GetUiLanguage() == LanguageEnglish;
    // Only English is looked for on disk; otherwise the built-in set is used and no library is
    // needed.
    const CResourceSet strings =
        english ? CResourceSet::Select(EnglishFolder()) : CResourceSet::BuiltIn();
    // Select can return a set that does not come from a library. Going on with it could give
    // headings in a language other than the one asked for, so the command fails instead.
    if (english && !strings.IsLibrary()) {
        return CCommandArguments::Fail(QString("the English resource set ") +
                                           CResourceSet::kLibraryFileName +
                                           " is missing beside tamrik-cli",
                                       CCommandArguments::kExitFailed);
    }

    CCliObjects objects(args.GetLanguage());
    // The temporary writes into the listing while it is constructed; nothing else of it is used.
    CColourList{objects.listing, objects.model.theLocusTable, objects.model.theColourTable,
                strings};

    return CListingOutput::Deliver(objects.listing, args.GetOutputFile());
}
