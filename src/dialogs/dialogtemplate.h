#pragma once

#include "resources/resourceset.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QDialog;

enum class ControlKind {
    DefaultButton, // the button that Enter presses wherever the focus is
    PushButton,
    CheckPush, // a push button that stays pressed while on
    RadioPush, // a push-like radio button
    Radio,
    GroupBox, // a frame with a title; takes no input
    ComboBox, // drop-down with an editable text field; height = the dropped-down list's
    DropList, // drop-down without a text field; height = the dropped-down list's
    Edit,     // one-line text field
    Text,     // static text
    Icon,     // static picture, set by the dialog
    Table,    // rows of cells; the dialog gives it its model
};

// Window styles of a control.
inline constexpr unsigned kGroup =
    1; // starts a group: radio buttons up to the next start exclude each other
inline constexpr unsigned kTabStop = 2; // Tab stops on it

// One control as a dialog lists it, in dialog units.
struct ControlDef {
    int id; // control number; -1 for an unnumbered static
    ControlKind kind;
    QRect units; // x, y, width, height
    unsigned style = 0;
    const char* name = nullptr; // the text key of an unnumbered static ("version")
};

// Builds a dialog's controls from their list, which is also the tab and drawing order, with
// the texts of a resource set. Dialog units become pixels with the dialog font's metrics
// (x: average character width / 4, y: height / 8) times one common scale factor, the
// smallest at which every text fits its control once the buttons' padding is reduced; the
// font itself is never shrunk.
class CDialogTemplate {
public:
    CDialogTemplate(QDialog& dialog, QSize units, std::span<const ControlDef> controls,
                    const DialogTexts& texts);

    QWidget* Control(int id) const;
    QWidget* Control(const std::string& name) const;
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Control(id)); }

    // The common factor applied on top of the font's dialog units (1 where everything fits).
    double Scale() const { return m_scale; }
    // A rectangle of dialog units in pixels of this dialog.
    QRect ToPixels(QRect units) const;

private:
    void Place(double scale);
    bool FitsAll(QDialog& dialog, bool compactButtons);

    std::vector<ControlDef> m_defs;
    double m_unitX = 1.0; // pixels per horizontal dialog unit, before scaling
    double m_unitY = 1.0;
    double m_scale = 1.0;
    std::map<std::string, QWidget*> m_controls; // owned by the dialog
    std::vector<QWidget*> m_widgets;            // in list order
    // Per widget, the room its text needs, unless that depends on the widget's size.
    std::vector<std::optional<QSize>> m_needs;
};
