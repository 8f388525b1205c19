/*
 * Gives any language but English the built-in words, and English those of a library looked up from
 * the program's own folder. A missing library fails the call with a message instead of falling
 * back to the built-in set.
 */
#include "cli/uistrings.h"

#include "resources/languagefolder.h"

#include <QCoreApplication>
#include <QFile>

namespace {
// The English set is asked for whatever language the locale gives a packaged installation.
QString EnglishFolder() {
    const QString folder = QCoreApplication::applicationDirPath();
    return QFile::decodeName(
        CLanguageFolder::EnglishFolder(QFile::encodeName(folder).toStdString()).c_str());
}
} // namespace

std::optional<CResourceSet> CUiStrings::Load(Language language, QString& error) {
    if (language != LanguageEnglish) {
        return CResourceSet::BuiltIn();
    }
    CResourceSet strings = CResourceSet::Select(EnglishFolder());
    if (!strings.IsLibrary()) {
        error = QString("the English resource set ") + CResourceSet::kLibraryFileName +
                " is missing beside tamrik-cli";
        return std::nullopt;
    }
    return strings;
}
