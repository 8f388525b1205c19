#include "cli/argumenttext.h"
#include "cli/clicommands.h"
#include "cli/commandarguments.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>
#include <new>

namespace {
// Qt's own warnings (a settings value that does not load, say) are not messages of the
// program: standard error holds one line per failure of the command.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {
}

// A chart's text needs fonts, which only the GUI's application object has; it draws on the
// offscreen platform, so that no display is needed. Every other command stays on QtCore.
std::unique_ptr<QCoreApplication> Application(int& argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(DropQtMessage);
    try {
        const std::unique_ptr<QCoreApplication> application = Application(argc, argv);
        QCoreApplication::setApplicationName("tamrik-cli");
        QCoreApplication::setApplicationVersion(TAMRIK_VERSION);
        return CCliCommands().Run(CArgumentText::Decode(argc, argv));
    } catch (const std::bad_alloc&) {
        CCommandArguments::Warn("out of memory");
        return CCommandArguments::kExitFailed;
    }
}
