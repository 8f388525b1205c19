/*
 * Every click, typed letter and loss of focus reaches OnCommand as a control number and a
 * notification code, and OnCommand picks the handler. A handler first changes the parent state or
 * the settings record and then shows the result through ShowGenotype, ShowColour and SetButton.
 * The parent index, 0 or 1, runs through nearly all methods and is added to the first parent's
 * control number to find the control. The widgets hold no truth of their own, apart from the text
 * being typed and the homozygous buttons, which are read whenever a pattern is chosen.
 */
#include "dialogs/parentsdlg.h"

#include "dialogs/colourcompletion.h"
#include "dialogs/parentscontrols.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CParentsDlg::CParentsDlg(CModel& model, CSettings& settings, const DialogTexts& texts,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_loci(model.theLocusTable), m_colours(model.theColourTable), m_parents(model.theParentState),
      m_settings(settings), m_template(*this, kParentsDialogUnits, ParentsControls(), texts) {
    // Both calls look controls up in m_template, so they can run only after the initialisers
    // above.
    Connect();
    OnInitDialog();
}

CParentsDlg::~CParentsDlg() {
    // The combo boxes outlive this part of the dialog; their focus must not reach it.
    for (int parent = 0; parent < 2; ++parent) {
        // Combo still works here, since the members are destroyed after this body and the child
        // widgets later still, by the QWidget base.
        Combo(parent)->removeEventFilter(this);
    }
}

void CParentsDlg::Connect() {
    for (const ControlDef& def : ParentsControls()) {
        QWidget* control = m_template.Control(def.id);
        // The cast gives null for a control that is no button, and such a control gets no click
        // connection.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The number is copied into the lambda because def refers to a temporary list that is
            // gone long before the first click.
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = def.id] { OnCommand(id, kClicked); });
        }
    }
    for (int parent = 0; parent < 2; ++parent) {
        QComboBox* combo = Combo(parent);
        const int id = m_parents.GetComboId(parent);
        // activated and textEdited report the user's actions only. setCurrentIndex and setEditText
        // do not raise them, so ShowColour can refresh a field without starting another command.
        connect(combo, &QComboBox::activated, this, [this, id] { OnCommand(id, kSelEndOk); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, id] { OnCommand(id, kEditChange); });
        // The box holds the focus for its text field.
        combo->installEventFilter(this);
    }
}

bool CParentsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int parent = 0; parent < 2; ++parent) {
            QComboBox* combo = Combo(parent);
            if (watched != combo) {
                continue;
            }
            // Opening its own list, or handing the focus on within the box, is no loss.
            const QWidget* next = QApplication::focusWidget();
            const bool inside =
                next && (next == combo || combo->isAncestorOf(next) ||
                         combo->view()->isAncestorOf(next) || next == combo->view());
            // A popup taking the focus gives it back later, so the text is not judged yet. While
            // the dialog is hidden nothing is taken here, as done() reads the focused field before
            // the dialog goes.
            if (!inside && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                isVisible()) {
                OnCommand(m_parents.GetComboId(parent), kKillFocus);
            }
        }
    }
    // The event is passed on even after the command has run, because the box must still handle its
    // own loss of focus.
    return QDialog::eventFilter(watched, event);
}

bool CParentsDlg::OnInitDialog() {
    for (int parent = 0; parent < 2; ++parent) {
        SetButton(IDC_HOMOZYGOUS_1 + parent, m_settings.GetHomozygousButton(parent) != 0);
    }
    // Each button is set on its own, so neither is on when the output language belongs to neither
    // of them.
    for (int i = 0; i < 2; ++i) {
        SetButton(IDC_LANGUAGE_1 + i,
                  m_settings.GetButtonLanguage(i) == m_settings.GetOutputLanguage());
    }
    for (int parent = 0; parent < 2; ++parent) {
        const int colour = m_parents.GetParentColour(parent);
        ShowGenotype(parent);
        FillColourList(parent, colour);
    }
    // The first tab stop: Enter confirms at once.
    m_template.Control(IDOK)->setFocus();
    return true;
}

// Returns true for each number handled here, even when the notification code asks for no action.
// Only the colour boxes look at the code; the buttons ignore it.
bool CParentsDlg::OnCommand(int id, int code) {
    for (int parent = 0; parent < 2; ++parent) {
        const int base = parent == 0 ? IDC_ALLELE_BASE_1 : IDC_ALLELE_BASE_2;
        // This range is tested before the single numbers, so it must not reach them: with the base
        // 1000, a kButtonCount above 47 would swallow IDC_HOMOZYGOUS_1 (1047).
        if (id >= base && id < base + kButtonCount) {
            OnAlleleButton(parent, id);
            return true;
        }
        if (id == m_parents.GetComboId(parent)) {
            switch (code) {
            case kKillFocus:
                OnColourKillFocus(parent);
                break;
            case kEditChange:
                OnColourEditChange(parent);
                break;
            case kSelEndOk:
                OnColourSelEndOk(parent);
                break;
            default:
                break;
            }
            return true;
        }
    }
    switch (id) {
    case IDC_HOMOZYGOUS_1:
    case IDC_HOMOZYGOUS_2:
        // The numbers of such a pair must stay consecutive, as their difference is the index: 1048
        // - 1047 = 1, the second parent.
        OnHomozygous(id - IDC_HOMOZYGOUS_1);
        return true;
    case IDC_NEXT_PATTERN_1:
    case IDC_NEXT_PATTERN_2:
        OnNextPattern(id - IDC_NEXT_PATTERN_1);
        return true;
    case IDC_LANGUAGE_1:
    case IDC_LANGUAGE_2:
        OnLanguage(id - IDC_LANGUAGE_1);
        return true;
    case IDOK:
        // accept() and reject() both lead to done(), so Cancel too takes over the text of a
        // focused colour field.
        accept();
        return true;
    case IDCANCEL:
        reject();
        return true;
    default:
        return false;
    }
}

void CParentsDlg::done(int result) {
    // However the dialog ends, a colour field that has the focus loses it, as the window
    // goes; Enter and Escape leave the focus in the field, so its text is taken here.
    const QWidget* focus = focusWidget();
    // focusWidget() is the focus child of this window, not of the application, so the field is
    // found even while another window is active.
    for (int parent = 0; parent < 2; ++parent) {
        if (focus && (focus == Combo(parent) || Combo(parent)->isAncestorOf(focus))) {
            OnColourKillFocus(parent);
        }
    }
    // Comes last, because it hides the dialog and reports the result: whoever waits for that must
    // find the parent state up to date.
    QDialog::done(result);
}

void CParentsDlg::ShowGenotype(int parent) {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const AllelePair pair = m_parents.GetPair(parent, locus);
        // The bound is inclusive: an alleleCount of 3 gives the values 0 to 3, four buttons in
        // each column. Every value is set on or off, which also clears the marks of the previous
        // genotype.
        for (int k = 0; k <= m_loci.GetLocus(locus).alleleCount; ++k) {
            const RadioIds ids = m_parents.GetRadioIds(parent, locus, k);
            SetButton(ids.firstColumn, pair.first == k);
            SetButton(ids.secondColumn, pair.second == k);
        }
    }
    // The spotting locus has a single choice on screen, in the first column. One 0 in the pair is
    // enough for the button of 0: the pair 1, 0 switches that one on, the pair 1, 1 the button of
    // 1.
    const AllelePair spotting = m_parents.GetPair(parent, kSpottingLocus);
    const bool spotted = spotting.first == 0 || spotting.second == 0;
    SetButton(m_parents.GetRadioIds(parent, kSpottingLocus, 0).firstColumn, spotted);
    SetButton(m_parents.GetRadioIds(parent, kSpottingLocus, 1).firstColumn, !spotted);
    UpdateNextPatternButton(parent);
}

// Has to follow each change of the genotype. ShowGenotype does this itself; OnAlleleButton, which
// does not call ShowGenotype, calls it directly.
void CParentsDlg::UpdateNextPatternButton(int parent) {
    m_template.Control(IDC_NEXT_PATTERN_1 + parent)
        ->setEnabled(m_parents.GetLastPatternIndex(parent) != 0);
}

void CParentsDlg::FillColourList(int parent, int colour) {
    QComboBox* combo = Combo(parent);
    // Clearing drops the selection and the text, and filling an empty box makes its first item
    // current, so ShowColour must come after both.
    combo->clear();
    combo->addItems(CColourCompletion::SortedNames(m_colours));
    ShowColour(parent, colour);
}

void CParentsDlg::ShowColour(int parent, int colour) {
    QComboBox* combo = Combo(parent);
    // The list is sorted by name, so a colour number is not a position in it and the item is found
    // by the colour's name. A negative result clears both the selection and the field.
    const int item = CColourCompletion::FindPrefix(
        *combo, QString::fromStdString(m_colours.GetColourName(colour)), 0);
    combo->setCurrentIndex(item);
    // The field may hold typed text while the selection stays; the item's text replaces it.
    combo->setEditText(item < 0 ? QString() : combo->itemText(item));
}

bool CParentsDlg::IsHomozygousOn(int parent) const {
    return m_template.Get<QPushButton>(IDC_HOMOZYGOUS_1 + parent)->isChecked();
}

int CParentsDlg::ApplyColour(int parent, int colour) {
    const bool homozygous = IsHomozygousOn(parent);
    // The state's answer is shown, not the colour asked for, so the field and the buttons agree
    // with what was really set.
    const int shown = m_parents.SetParentColour(parent, colour, homozygous);
    ShowGenotype(parent);
    ShowColour(parent, shown);
    return shown;
}

void CParentsDlg::ApplyColourName(int parent, const QString& name) {
    const int colour = m_colours.FindColourByName(name.toStdString());
    // A name the colour table does not know changes neither the state nor the display.
    if (colour >= 0) {
        ApplyColour(parent, colour);
    }
}

void CParentsDlg::OnAlleleButton(int parent, int id) {
    const int colour = m_parents.SelectRadio(parent, id);
    // On -1 the colour field and the pattern button stay as they are.
    if (colour != -1) {
        ShowColour(parent, colour);
        UpdateNextPatternButton(parent);
    }
}

void CParentsDlg::OnColourSelEndOk(int parent) {
    const QComboBox* combo = Combo(parent);
    if (combo->currentIndex() >= 0) {
        ApplyColourName(parent, combo->itemText(combo->currentIndex()));
    }
}

void CParentsDlg::OnColourEditChange(int parent) {
    QComboBox* combo = Combo(parent);
    const QString text = combo->lineEdit()->text();
    const int item = CColourCompletion::UniqueItem(*combo, text);
    // As long as the typed text does not settle on one item, the field and the parent are left
    // alone and the user types on.
    if (item < 0) {
        return;
    }
    const QString name = combo->itemText(item);
    // Set here as well, because ApplyColourName leaves the field untouched when it finds no colour
    // of this name.
    combo->setEditText(name);
    ApplyColourName(parent, name);
    // Must be last: ApplyColourName can set the field's text again, which drops any selection in
    // it. The text typed by the user was saved above for this call, since the field no longer
    // holds it.
    CColourCompletion::SelectCompletedRest(*combo, text);
}

void CParentsDlg::OnColourKillFocus(int parent) {
    QComboBox* combo = Combo(parent);
    const QString text = combo->lineEdit()->text();
    const int current = m_parents.GetParentColour(parent);
    // A blank field begins every name; it stands for no choice, not for the first colour.
    const int item = text.trimmed().isEmpty() ? -1 : CColourCompletion::FindPrefix(*combo, text, 0);
    // Text that fits no item is discarded, and the field returns to the parent's present colour.
    if (item < 0) {
        combo->setEditText(QString::fromStdString(m_colours.GetColourName(current)));
        return;
    }
    const int colour = m_colours.FindColourByName(combo->itemText(item).toStdString());
    // Leaving the field with the same colour skips SetParentColour, so a genotype chosen on the
    // allele buttons survives a mere pass through the field.
    if (colour != current) {
        ApplyColour(parent, colour);
    }
}

void CParentsDlg::OnHomozygous(int parent) {
    // The button has already toggled when its click arrives, so this is the new position.
    const bool homozygous = IsHomozygousOn(parent);
    m_settings.SetHomozygousButton(parent, homozygous ? 1 : 0);
    const int colour =
        homozygous ? m_parents.MakeHomozygous(parent) : m_parents.ApplyMatchedPattern(parent);
    ShowGenotype(parent);
    // The genotype is redrawn in either case, but -1 keeps the colour field as it is.
    if (colour != -1) {
        ShowColour(parent, colour);
    }
}

void CParentsDlg::OnNextPattern(int parent) {
    m_parents.NextPattern(parent, IsHomozygousOn(parent));
    // Only the buttons are refreshed; the colour field is not touched.
    ShowGenotype(parent);
}

void CParentsDlg::OnLanguage(int button) {
    // Both lists are rebuilt with the names now in force, and the selections come from the parent
    // state, so the chosen colours outlast the change. When the call returns false, nothing is
    // refilled.
    if (m_settings.SelectOutputLanguage(m_settings.GetButtonLanguage(button))) {
        FillColourList(0, m_parents.GetParentColour(0));
        FillColourList(1, m_parents.GetParentColour(1));
    }
}

QComboBox* CParentsDlg::Combo(int parent) const {
    return m_template.Get<QComboBox>(m_parents.GetComboId(parent));
}

void CParentsDlg::SetButton(int id, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(m_template.Control(id));
    if (button->isChecked() == on) {
        return;
    }
    // An exclusive group refuses to switch its last button off; the genotype decides here.
    QButtonGroup* group = button->group();
    if (group) {
        group->setExclusive(false);
    }
    // Without exclusivity two buttons of a group can be on for a moment: going from value 2 to 1,
    // ShowGenotype switches 1 on first, and 2 goes off when the loop reaches it. Exclusivity
    // returns at once, so that the user's clicks still move the mark.
    button->setChecked(on);
    if (group) {
        group->setExclusive(true);
    }
}
