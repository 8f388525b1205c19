#include "cli/argumenttext.h"
#include "cli/clicommands.h"
#include "cli/commandarguments.h"

#include <QCoreApplication>

#include <new>

namespace {
// Qt's own warnings (a settings value that does not load, say) are not messages of the
// program: standard error holds one line per failure of the command.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {
}
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(DropQtMessage);
    try {
        const QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName("tamrik-cli");
        QCoreApplication::setApplicationVersion(TAMRIK_VERSION);
        return CCliCommands().Run(CArgumentText::Decode(argc, argv));
    } catch (const std::bad_alloc&) {
        CCommandArguments::Warn("out of memory");
        return CCommandArguments::kExitFailed;
    }
}
