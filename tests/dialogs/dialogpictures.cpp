// Opens the parent-entry dialog through the new-calculation flow, on the program's objects
// with settings of its own, so that scripts can take pictures of it and drive it with keys.
// Usage: tamrik-dialog-pictures de|en. Exits with the flow's result.
#include "dialogs/messagebox.h"
#include "dialogs/newcalculation.h"
#include "genetics/model.h"
#include "resources/resourceset.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    if (argc != 2 || (std::strcmp(argv[1], "de") != 0 && std::strcmp(argv[1], "en") != 0)) {
        std::fputs("usage: tamrik-dialog-pictures de|en\n", stderr);
        return 2;
    }
    const CResourceSet resources = std::strcmp(argv[1], "en") == 0
                                       ? CResourceSet::Select(QApplication::applicationDirPath())
                                       : CResourceSet::BuiltIn();
    const QSize screen = QApplication::primaryScreen()->size();
    CListing listing;
    CSettings settings(screen.width(), screen.height());
    CMessageBox messages(nullptr);
    settings.InitLanguages(resources, messages);
    CModel model(listing, settings);
    return NewCalculation(model, settings, resources, nullptr);
}
