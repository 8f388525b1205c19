#include "setup/setupapp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    // The shipped files lie beside setup, wherever it was started from.
    CSetupApp setup(QCoreApplication::applicationDirPath());
    return setup.InitInstance();
}
