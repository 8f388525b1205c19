/*
 * Puts a modal warning with three buttons on screen and turns the button clicked into an Answer,
 * with texts taken from the resource set.
 */
#include "colonyview/changedfilequestion.h"

#include "colonyview/colonystrings.h"
#include "dialogs/messagebox.h"
#include "resources/resourceset.h"

#include <QMessageBox>
#include <QPushButton>

CChangedFileQuestion::Answer
CChangedFileQuestion::Ask(QWidget* parent, const CResourceSet& resources, const QString& name) {
    const auto text = [&resources](int id) { return QString::fromStdString(resources.String(id)); };
    QMessageBox question(QMessageBox::Warning, CMessageBox::kCaption,
                         text(IDS_COLONY_CHANGED_ON_DISK).arg(name), QMessageBox::NoButton, parent);
    // The name is the file's, shown as written.
    question.setTextFormat(Qt::PlainText);
    QPushButton* overwrite =
        question.addButton(text(IDS_COLONY_OVERWRITE), QMessageBox::DestructiveRole);
    QPushButton* elsewhere =
        question.addButton(text(IDS_COLONY_SAVE_ELSEWHERE), QMessageBox::AcceptRole);
    QPushButton* cancel = question.addButton(QMessageBox::Cancel);
    // Enter takes the choice that leaves the changed file alone, so overwriting needs a deliberate
    // click.
    question.setDefaultButton(elsewhere);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == overwrite) {
        return Answer::Overwrite;
    }
    // Whatever is neither of the two save buttons counts as Cancel, so closing the box doesn't
    // lead to a save.
    return question.clickedButton() == elsewhere ? Answer::SaveElsewhere : Answer::Cancel;
}
