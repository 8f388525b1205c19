#include "app/tamrikapp.h"

#include <QApplication>

int main(int argc, char** argv) {
    // No application display name: Qt would append it to every caption.
    const QApplication application(argc, argv);
    CTamrikApp program(QApplication::applicationDirPath());
    if (!program.InitInstance(QApplication::arguments().mid(1))) {
        return program.ExitCode();
    }
    return QApplication::exec();
}
