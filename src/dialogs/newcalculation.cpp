/*
 * Lets the user enter the parents and calculates their cross only after OK, switching window
 * tracking off before the dialog and on again just for that success.
 */
#include "dialogs/newcalculation.h"

#include "dialogs/parentscontrols.h"
#include "dialogs/parentsdlg.h"

int NewCalculation(CModel& model, CSettings& settings, const CResourceSet& resources,
                   QWidget* parent) {
    settings.m_trackWindow = 0;
    DialogTexts texts;
    if (!resources.LoadDialog(IDD_PARENTS, texts)) {
        return 0;
    }
    CParentsDlg dialog(model, settings, texts, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    settings.m_trackWindow = 1;
    model.theParentState.Calculate();
    return 1;
}
