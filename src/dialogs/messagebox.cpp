/*
 * Runs modal QMessageBox dialogs: both public methods go through Run, which maps the style to an
 * icon and returns the button that closed the box.
 */
#include "dialogs/messagebox.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon IconOfStyle(int style) {
    switch (style) {
    case kStyleError:
        return QMessageBox::Critical;
    case kStyleWarning:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

int Run(QWidget* parent, const std::string& text, int style, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton escape) {
    QMessageBox box(IconOfStyle(style), CMessageBox::kCaption, QString::fromStdString(text),
                    buttons, parent);
    // Without this Qt would guess the format, and text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(escape);
    return box.exec();
}

} // namespace

void CMessageBox::Show(const std::string& text, int style) {
    Run(m_parent, text, style, QMessageBox::Ok, QMessageBox::Ok);
}

bool CMessageBox::AskYesNo(const std::string& text, int style) const {
    return Run(m_parent, text, style, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}
