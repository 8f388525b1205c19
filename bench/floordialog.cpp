// The toolkit's floor for the start-up benchmark: a Qt Widgets program, linked against the
// modules the program links, that shows one dialog captioned "Velmora" and nothing else.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Velmora");
    dialog.show();
    return QApplication::exec();
}
