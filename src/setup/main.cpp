#include "setup/setupapp.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[]) {
    // Past the file-size limit a copy fails with EFBIG and is reported, as a full disk is.
    std::signal(SIGXFSZ, SIG_IGN);
    const QApplication application(argc, argv);
    // The shipped files lie beside setup, wherever it was started from.
    CSetupApp setup(QCoreApplication::applicationDirPath());
    return setup.InitInstance();
}
