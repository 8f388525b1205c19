#pragma once

#include "dialogs/dialogtemplate.h"
#include "genetics/model.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QDialog>

#include <string>

class QComboBox;

// The parent-entry dialog: shows both parents of theParentState on their allele buttons and
// colour lists and turns every action into one operation of the parent state or the settings
// record, then shows the result again. It keeps no copy: Cancel undoes nothing.
class CParentsDlg final : public QDialog {
    Q_OBJECT

public:
    // Notification codes of a control's command.
    static constexpr int kClicked = 0;
    static constexpr int kKillFocus = 4;
    static constexpr int kEditChange = 5;
    static constexpr int kSelEndOk = 9;

    // texts: dialog 129 of the resource set in force.
    CParentsDlg(CModel& model, CSettings& settings, const DialogTexts& texts,
                QWidget* parent = nullptr);
    ~CParentsDlg() override;

    const CDialogTemplate& Template() const { return m_template; }

    bool OnInitDialog();
    // The dispatch of a control's command by its number and notification code.
    bool OnCommand(int id, int code);

    void ShowGenotype(int parent);
    void UpdateNextPatternButton(int parent);
    void FillColourList(int parent, int colour);
    void ShowColour(int parent, int colour);
    bool IsHomozygousOn(int parent) const;
    int ApplyColour(int parent, int colour);
    void ApplyColourName(int parent, const QString& name);

    // Ends the dialog with result, OK (accepted) or Cancel (rejected).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAlleleButton(int parent, int id);
    void OnColourSelEndOk(int parent);
    void OnColourEditChange(int parent);
    void OnColourKillFocus(int parent);
    void OnHomozygous(int parent);
    void OnNextPattern(int parent);
    void OnLanguage(int button);

    QComboBox* Combo(int parent) const;
    void SetButton(int id, bool on);
    void Connect();

    const CLocusTable& m_loci;
    const CColourTable& m_colours;
    CParentState& m_parents;
    CSettings& m_settings;
    CDialogTemplate m_template; // the controls' places; the dialog owns the controls
};
