#include "cli/argumenttext.h"
#include "cli/clicommands.h"
#include "cli/commandarguments.h"

#include "cli/drawingmodule.h"

#include <QCoreApplication>

#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace {
// Qt's own warnings (a settings value that does not load, say) are not messages of the
// program: standard error holds one line per failure of the command.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {
}

// A chart or a pedigree paper: what the drawing module draws.
bool WantsDrawing(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "pedigree") == 0) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    // Past the file-size limit a save fails with EFBIG and exit status 1, its temporary removed,
    // instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    qInstallMessageHandler(DropQtMessage);
    try {
        // A drawing's text needs fonts, which only the GUI's application object has, from the
        // drawing module; every other command stays on QtCore.
        std::optional<CDrawingModule> drawing;
        std::unique_ptr<QCoreApplication> application;
        if (WantsDrawing(argc, argv)) {
            drawing.emplace();
            if (!drawing->GetError().isEmpty()) {
                CCommandArguments::Warn(drawing->GetError());
                return CCommandArguments::kExitFailed;
            }
            application = drawing->CreateApplication(argc, argv);
        } else {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        QCoreApplication::setApplicationName("tamrik-cli");
        QCoreApplication::setApplicationVersion(TAMRIK_VERSION);
        return CCliCommands().Run(CArgumentText::Decode(argc, argv));
    } catch (const std::bad_alloc&) {
        CCommandArguments::Warn("out of memory");
        return CCommandArguments::kExitFailed;
    }
}
