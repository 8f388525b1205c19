// Runs the new-calculation flow on the program's objects with settings of its own, so that
// scripts can take pictures of the parent-entry dialog and drive it with keys.
// Usage: tamrik-parents-dialog de|en. Prints the flow's result and the two parents' colours,
// separated by tabs, then the listing; exits 0 unless the arguments are wrong.
#include "dialogs/messagebox.h"
#include "dialogs/newcalculation.h"
#include "genetics/model.h"
#include "resources/resourceset.h"

#include <QApplication>
#include <QScreen>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    if (argc != 2 || (std::strcmp(argv[1], "de") != 0 && std::strcmp(argv[1], "en") != 0)) {
        std::cerr << "usage: tamrik-parents-dialog de|en\n";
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
    const int result = NewCalculation(model, settings, resources, nullptr);
    const CColourTable& colours = model.theColourTable;
    std::cout << result << '\t' << colours.GetColourName(model.theParentState.GetParentColour(0))
              << '\t' << colours.GetColourName(model.theParentState.GetParentColour(1)) << '\n';
    for (int line = 0; line < listing.GetLineCount(); ++line) {
        std::cout << listing.GetLine(line) << '\n';
    }
    return 0;
}
