#include "cli/clicommands.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("tamrik-cli");
    QCoreApplication::setApplicationVersion(TAMRIK_VERSION);
    return CCliCommands().Run(QCoreApplication::arguments());
}
