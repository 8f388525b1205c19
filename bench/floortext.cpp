// The floor program with one line of text in its dialog: beside the floor, what the toolkit
// costs before it shows any text at all (its font database and a font), which every dialog
// with a caption on a control pays.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Velmora");
    const QLabel text("Velmora", &dialog);
    dialog.show();
    return QApplication::exec();
}
