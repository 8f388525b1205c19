#pragma once

#include "dialogs/dialogtemplate.h"

#include <QDialog>
#include <QIcon>

#include <string>

// Dialog 102: the language and the target directory, its texts in both languages side by
// side. The fields are copied into the controls when it opens and back after OK.
class CSetupDlg final : public QDialog {
public:
    static constexpr int kLanguage = 1001;  // drop-down list, sorted
    static constexpr int kDirectory = 1002; // edit box

    explicit CSetupDlg(QIcon icon, QWidget* parent = nullptr);

    // Runs the dialog modally; QDialog::Accepted after OK.
    int DoModal();

    const CDialogTemplate& Template() const { return m_template; }

    std::string m_language;
    std::string m_directory;

private:
    void OnInitDialog();
    void DoDataExchange(bool saveAndValidate);

    CDialogTemplate m_template;
    QIcon m_icon;
};
