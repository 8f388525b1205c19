/*
 * Builds a dialog's widgets from a table of control definitions and places them in pixels computed
 * from dialog units. The constructor creates the widgets, measures their texts, places them and,
 * while a text does not fit, first slims the push buttons and then enlarges the scale.
 * Definitions, widgets and measured needs lie in three parallel vectors, so an index means the
 * same control in each. The dialog gets a fixed size at the end, from the same scale as its
 * controls.
 */
#include "dialogs/dialogtemplate.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A push button's text may use all of the button but one pixel of its frame.
class CCompactButtonStyle final : public QProxyStyle {
public:
    // Only the contents rectangle is changed; everything else goes to the base style.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_PushButtonContents) {
            return option->rect.adjusted(1, 1, -1, -1);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// The name comes first because several controls may share one id, such as -1, and would otherwise
// replace each other in the map.
std::string KeyOf(const ControlDef& def) {
    return def.name ? def.name : std::to_string(def.id);
}

QWidget* Create(const ControlDef& def, const QString& text, QDialog& dialog) {
    switch (def.kind) {
    case ControlKind::DefaultButton:
    case ControlKind::PushButton:
    case ControlKind::CheckPush:
    case ControlKind::RadioPush: {
        auto* button = new QPushButton(text, &dialog);
        // Enter presses the default button wherever the focus is, not the focused button.
        button->setAutoDefault(def.kind == ControlKind::DefaultButton);
        button->setDefault(def.kind == ControlKind::DefaultButton);
        button->setCheckable(def.kind == ControlKind::CheckPush ||
                             def.kind == ControlKind::RadioPush);
        return button;
    }
    case ControlKind::Radio: {
        auto* button = new QRadioButton(text, &dialog);
        button->setAutoExclusive(false); // its group excludes
        return button;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(text, &dialog);
        // The box is a sibling of the controls it frames, not their parent, so mouse events must
        // pass through it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropList: {
        auto* combo = new QComboBox(&dialog);
        if (def.kind == ControlKind::ComboBox) {
            combo->setEditable(true);
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        return combo;
    }
    case ControlKind::Edit:
        return new QLineEdit(text, &dialog);
    case ControlKind::Text: {
        auto* label = new QLabel(text, &dialog);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Table:
        return new QTableView(&dialog);
    case ControlKind::Icon:
        break;
    }
    // An icon is a label without text; the caller sets its pixmap later.
    auto* icon = new QLabel(&dialog);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

Qt::FocusPolicy FocusOf(const ControlDef& def) {
    switch (def.kind) {
    case ControlKind::GroupBox:
    case ControlKind::Text:
    case ControlKind::Icon:
        return Qt::NoFocus;
    default:
        // A control without a tab stop is left out of the Tab order but still takes the focus when
        // clicked.
        return (def.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

// The room a control's text has inside it and the room the text needs.
struct TextRoom {
    QSize available;
    QSize needed;
};

// The room a control's text needs, which its size does not change; none for a label, whose
// text wraps to its width.
std::optional<QSize> FixedNeed(const QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    if (qobject_cast<const QPushButton*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        return metrics.size(Qt::TextShowMnemonic,
                            static_cast<const QAbstractButton&>(widget).text());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return metrics.size(0, box->title());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget);
        label && !label->text().isEmpty()) {
        return std::nullopt;
    }
    // QSize() is -1 by -1 and so fits any room: combo boxes, edits, tables and icons never make
    // the dialog grow.
    return QSize();
}

// The need must be what FixedNeed gave for this same widget: buttons and group boxes dereference
// it, and a label with text is recognised by its absence.
TextRoom RoomOf(const QWidget& widget, const std::optional<QSize>& need) {
    const QRect all(QPoint(), widget.size());
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = all;
        option.text = button->text();
        // A style may reserve extra frame space for a default button, which would leave less room
        // for the text.
        if (button->autoDefault() || button->isDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return {contents.size(), *need};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.rect = all;
        option.text = radio->text();
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return {contents.size(), *need};
    }
    if (qobject_cast<const QGroupBox*>(&widget)) {
        // The title starts one character in and keeps one character from the right end.
        const int inset = 2 * QFontMetrics(widget.font()).averageCharWidth();
        return {QSize(all.width() - inset, all.height()), *need};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !need) {
        // Wrapped text may exceed the rectangle: downwards with too many lines, sideways with a
        // word wider than the label. Both count as not fitting.
        const QRect wrapped =
            QFontMetrics(widget.font()).boundingRect(all, Qt::TextWordWrap, label->text());
        return {all.size(), wrapped.size()};
    }
    return {all.size(), QSize()};
}

bool Fits(const TextRoom& room) {
    return room.needed.width() <= room.available.width() &&
           room.needed.height() <= room.available.height();
}

} // namespace

CDialogTemplate::CDialogTemplate(QDialog& dialog, QSize units, std::span<const ControlDef> controls,
                                 const DialogTexts& texts)
    : m_defs(controls.begin(), controls.end()) {
    dialog.setWindowTitle(QString::fromStdString(texts.caption));
    const QFontMetrics metrics(dialog.font());
    // The average width of the letters, rounded, as dialog units have always taken it.
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The integer divisions do the rounding: 364 pixels for 52 letters give 364 / 26 = 14, (14 +
    // 1) / 2 = 7, and so 1.75 pixels per unit. Vertically, a font 16 pixels high gives 2.
    m_unitX = ((letters / 26 + 1) / 2) / 4.0;
    m_unitY = metrics.height() / 8.0;

    QButtonGroup* group = nullptr;
    for (const ControlDef& def : m_defs) {
        const std::string key = KeyOf(def);
        const auto text = texts.controls.find(key);
        QWidget* widget = Create(
            def, text == texts.controls.end() ? QString() : QString::fromStdString(text->second),
            dialog);
        widget->setFocusPolicy(FocusOf(def));
        // The flag ends the current button group; the next radio control opens a new one. Radio
        // controls that follow without the flag exclude each other.
        if (def.style & kGroup) {
            group = nullptr;
        }
        if (def.kind == ControlKind::Radio || def.kind == ControlKind::RadioPush) {
            if (!group) {
                group = new QButtonGroup(&dialog);
            }
            // The cast holds because Create makes a QRadioButton or a QPushButton for these two
            // kinds.
            group->addButton(static_cast<QAbstractButton*>(widget), def.id);
        }
        // A repeated key keeps the last widget in the map, while m_widgets keeps each one, in the
        // order of m_defs.
        m_controls[key] = widget;
        m_widgets.push_back(widget);
    }
    // Texts are measured once: the places are tried again and again.
    for (const QWidget* widget : m_widgets) {
        m_needs.push_back(FixedNeed(*widget));
    }
    // Frames lie under the controls they enclose.
    for (QWidget* widget : m_widgets) {
        if (qobject_cast<QGroupBox*>(widget)) {
            widget->lower();
        }
    }

    // First the buttons give up their padding, then every unit grows by one factor.
    Place(1.0);
    if (!FitsAll(dialog, false)) {
        // Called for its effect on the buttons; the loop measures again. Growing by 1% at a time,
        // it ends after 200 steps, at about 7.3 times the size, even if a text still does not fit.
        FitsAll(dialog, true);
        for (int step = 0; step < 200 && !FitsAll(dialog, false); ++step) {
            Place(m_scale * 1.01);
        }
    }
    dialog.setFixedSize(ToPixels(QRect(QPoint(), units)).size());
}

// Tells whether every text fits. With compactButtons set, push buttons that are too small also get
// the slimmer style, so the loop must not stop at the first misfit or later buttons would miss it.
bool CDialogTemplate::FitsAll(QDialog& dialog, bool compactButtons) {
    bool all = true;
    QStyle* compact = nullptr;
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        QWidget* widget = m_widgets[i];
        if (Fits(RoomOf(*widget, m_needs[i]))) {
            continue;
        }
        if (compactButtons && qobject_cast<QPushButton*>(widget)) {
            if (!compact) {
                // Made after the controls, so the dialog destroys it after them.
                compact = new CCompactButtonStyle;
                // setStyle does not take ownership, so the dialog becomes the parent of the one
                // style the buttons share.
                compact->setParent(&dialog);
            }
            widget->setStyle(compact);
            // Measured again, since a new style can change the widget's font.
            m_needs[i] = FixedNeed(*widget);
            all = all && Fits(RoomOf(*widget, m_needs[i]));
        } else {
            all = false;
        }
    }
    return all;
}

void CDialogTemplate::Place(double scale) {
    // Must be set before the loop, because ToPixels reads it.
    m_scale = scale;
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        const ControlDef& def = m_defs[i];
        QWidget* widget = m_widgets[i];
        QRect pixels = ToPixels(def.units);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A combo box's height in units is that of its dropped-down list.
            const int field = combo->sizeHint().height();
            const int row = QFontMetrics(combo->font()).height() + 2;
            // The list gets the height left below the field: 120 pixels with a field of 24 and
            // rows of 18 show 96 / 18 = 5 items. At least one is kept, even where the height is
            // smaller than the field.
            combo->setMaxVisibleItems(std::max(1, (pixels.height() - field) / row));
            pixels.setHeight(field);
        }
        widget->setGeometry(pixels);
    }
}

// Edges are rounded rather than sizes, so controls that touch in units also touch in pixels. At
// 1.75 pixels per unit, x 50 with width 85 runs from 88 to 236 and is 148 wide, though 85 units
// alone would round to 149.
QRect CDialogTemplate::ToPixels(QRect units) const {
    const auto x = [this](int u) { return static_cast<int>(std::lround(u * m_unitX * m_scale)); };
    const auto y = [this](int u) { return static_cast<int>(std::lround(u * m_unitY * m_scale)); };
    const int left = x(units.x());
    const int top = y(units.y());
    return {left, top, x(units.x() + units.width()) - left, y(units.y() + units.height()) - top};
}

// Finds only controls defined without a name, since a named one is not stored under its id.
QWidget* CDialogTemplate::Control(int id) const {
    return Control(std::to_string(id));
}

QWidget* CDialogTemplate::Control(const std::string& name) const {
    const auto found = m_controls.find(name);
    // An unknown key gives null, which callers must expect before using the widget.
    return found == m_controls.end() ? nullptr : found->second;
}
