#include "cli/argumenttext.h"
#include "cli/clicommands.h"
#include "cli/commandarguments.h"

#include "cli/chartmodule.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace {
// Qt's own warnings (a settings value that does not load, say) are not messages of the
// program: standard error holds one line per failure of the command.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {
}

bool WantsChart(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(DropQtMessage);
    try {
        // A chart's text needs fonts, which only the GUI's application object has, from the
        // chart module; every other command stays on QtCore.
        std::optional<CChartModule> charts;
        std::unique_ptr<QCoreApplication> application;
        if (WantsChart(argc, argv)) {
            charts.emplace();
            if (!charts->GetError().isEmpty()) {
                CCommandArguments::Warn(charts->GetError());
                return CCommandArguments::kExitFailed;
            }
            application = charts->CreateApplication(argc, argv);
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
