/*
 * Sorts colour names for a combo box and completes what is typed into it. Attach runs Complete on
 * each user edit; Complete asks UniqueItem for a single match, which rests on two FindPrefix
 * searches, and then selects the added rest.
 */
#include "dialogs/colourcompletion.h"

#include "genetics/colourtable.h"

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

QStringList CColourCompletion::SortedNames(const CColourTable& colours) {
    QStringList names;
    names.reserve(colours.GetColourCount());
    for (int i = 0; i < colours.GetColourCount(); ++i) {
        names.push_back(QString::fromStdString(colours.GetColourName(i)));
    }
    // Sorted here: the combo box's own alphabetical insertion keeps no order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}

int CColourCompletion::FindPrefix(const QComboBox& combo, const QString& text, int start) {
    const int count = combo.count();
    for (int step = 0; step < count; ++step) {
        // The remainder wraps the search: with 5 items and start 4 it tries 4, 0, 1, 2, 3. A start
        // equal to the count is therefore allowed.
        const int item = (start + step) % count;
        if (combo.itemText(item).startsWith(text, Qt::CaseInsensitive)) {
            return item;
        }
    }
    return -1;
}

int CColourCompletion::UniqueItem(const QComboBox& combo, const QString& text) {
    const int item = FindPrefix(combo, text, 0);
    // The second search starts behind the first hit and reaches it again last, so getting the same
    // item back proves that no other matches.
    return item >= 0 && FindPrefix(combo, text, item + 1) == item ? item : -1;
}

void CColourCompletion::SelectCompletedRest(QComboBox& combo, const QString& typed) {
    QLineEdit* field = combo.lineEdit();
    if (field->text().startsWith(typed, Qt::CaseInsensitive)) {
        // The negative length selects backwards and leaves the cursor after the typed part: "bla"
        // completed to "black" starts at 5 with length -2.
        field->setSelection(static_cast<int>(field->text().size()),
                            static_cast<int>(typed.size() - field->text().size()));
    }
}

int CColourCompletion::Complete(QComboBox& combo) {
    const QString typed = combo.lineEdit()->text();
    const int item = UniqueItem(combo, typed);
    if (item >= 0) {
        combo.setEditText(combo.itemText(item));
        SelectCompletedRest(combo, typed);
    }
    return item;
}

void CColourCompletion::Attach(QComboBox& combo) {
    // textEdited is not emitted for changes made by code, so the completion does not trigger
    // itself.
    QObject::connect(combo.lineEdit(), &QLineEdit::textEdited, &combo,
                     [&combo] { Complete(combo); });
}
