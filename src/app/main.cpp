#include "app/tamrikapp.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // Past the file-size limit a write fails with EFBIG, a save like any other that fails,
    // instead of ending the program with every window's work.
    std::signal(SIGXFSZ, SIG_IGN);
    // No application display name: Qt would append it to every caption.
    const QApplication application(argc, argv);
    CTamrikApp program(QApplication::applicationDirPath());
    if (!program.InitInstance(QApplication::arguments().mid(1))) {
        return program.ExitCode();
    }
    return QApplication::exec();
}
