#pragma once

#include <QStringList>

class CColourTable;
class QComboBox;

// The colour fields' list and completion, shared by the dialogs that take a colour name: the
// names in alphabetical order, and a typed prefix completed to the one name it begins.
class CColourCompletion {
public:
    // The table's names in the output language, sorted case-insensitively as the locale does.
    static QStringList SortedNames(const CColourTable& colours);
    // The first item, from start on and wrapping around, that begins with text; -1 for none.
    static int FindPrefix(const QComboBox& combo, const QString& text, int start);
    // The one item that begins with text; -1 when none or several do.
    static int UniqueItem(const QComboBox& combo, const QString& text);
    // After the field took a completed name: the rest beyond what was typed is selected, so
    // that typing on replaces it.
    static void SelectCompletedRest(QComboBox& combo, const QString& typed);
    // While typing: when exactly one item begins with the field's text, the field takes that
    // item's text with the completed rest selected, so that typing on replaces it. The item,
    // or -1 when nothing was completed.
    static int Complete(QComboBox& combo);
    // Completes the box's field on every edit by the user.
    static void Attach(QComboBox& combo);
};
