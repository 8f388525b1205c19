/*
 * Builds setup's dialog from a table of controls and a table of texts, and moves the language and
 * the directory between the public fields and the controls. The caller fills the fields before
 * DoModal, which copies them into the controls, runs the dialog and copies them back after OK.
 * After Cancel the fields keep the caller's values.
 */
#include "setup/setupdlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <utility>

namespace {
constexpr QSize kUnits(249, 239);

// The name at the end of a label's row is its key in Texts(); the two buttons have no name, and
// their texts stand under their numbers, "1" and "2". Controls with -1 are never fetched by this
// class, the others are, so their numbers must match the constants and the constructor's
// connections.
const std::array<ControlDef, 12> kControls{{
    {-1, ControlKind::Text, QRect(11, 15, 231, 15), 0, "uninstallGerman"},
    {-1, ControlKind::Text, QRect(10, 40, 230, 10), 0, "uninstallEnglish"},
    {-1, ControlKind::GroupBox, QRect(15, 60, 220, 60), 0, "directoryGroup"},
    {-1, ControlKind::Text, QRect(25, 75, 201, 8), 0, "directoryGerman"},
    {-1, ControlKind::Text, QRect(25, 85, 204, 8), 0, "directoryEnglish"},
    {CSetupDlg::kDirectory, ControlKind::Edit, QRect(25, 100, 200, 12), kTabStop},
    {-1, ControlKind::GroupBox, QRect(15, 135, 110, 60), 0, "languageGroup"},
    {-1, ControlKind::Text, QRect(25, 150, 91, 8), 0, "languageGerman"},
    {-1, ControlKind::Text, QRect(25, 160, 81, 8), 0, "languageEnglish"},
    {CSetupDlg::kLanguage, ControlKind::DropList, QRect(25, 175, 90, 65), kTabStop},
    {1, ControlKind::DefaultButton, QRect(120, 210, 50, 14), kTabStop},
    {2, ControlKind::PushButton, QRect(185, 210, 50, 14), kTabStop},
}};

// Setup runs before any language is chosen, so its one dialog speaks both.
DialogTexts Texts() {
    return {"Setup - Velmora",
            {
                {"uninstallGerman", "Bitte deinstallieren Sie ältere Versionen vorher durch "
                                    "Aufruf und Ausführen von \"Extras/Deinstallieren\"."},
                {"uninstallEnglish",
                 " Please uninstall older versions from within by executing \"Extras/Deinstall\"."},
                {"directoryGroup", "Directory"},
                {"directoryGerman", "Velmora im folgenden Verzeichnis installieren:"},
                {"directoryEnglish", "Install Velmora into the following directory:"},
                {"languageGroup", "Language"},
                {"languageGerman", "Bitte wählen Sie eine Sprache."},
                {"languageEnglish", "Select a language, please."},
                {"1", "OK"},
                {"2", "Cancel"},
            }};
}
} // namespace

// The template is initialised before the body runs, so the controls can be fetched there.
CSetupDlg::CSetupDlg(QIcon icon, QWidget* parent)
    : QDialog(parent), m_template(*this, kUnits, kControls, Texts()), m_icon(std::move(icon)) {
    // The list is sorted, and its two items are part of the dialog.
    m_template.Get<QComboBox>(kLanguage)->addItems({"Deutsch", "English"});
    // Accepting or rejecting ends exec() in DoModal with the matching result.
    connect(m_template.Get<QPushButton>(1), &QPushButton::clicked, this, &QDialog::accept);
    connect(m_template.Get<QPushButton>(2), &QPushButton::clicked, this, &QDialog::reject);
}

int CSetupDlg::DoModal() {
    OnInitDialog();
    const int result = exec();
    // The controls still hold their contents after the dialog has closed, so they can be read
    // here.
    if (result == QDialog::Accepted) {
        DoDataExchange(true);
    }
    return result;
}

void CSetupDlg::OnInitDialog() {
    DoDataExchange(false);
    setWindowIcon(m_icon);
    // The first control that takes the focus gets it, its text selected for typing over.
    auto* directory = m_template.Get<QLineEdit>(kDirectory);
    directory->setFocus();
    directory->selectAll();
}

void CSetupDlg::DoDataExchange(bool saveAndValidate) {
    auto* language = m_template.Get<QComboBox>(kLanguage);
    auto* directory = m_template.Get<QLineEdit>(kDirectory);
    if (saveAndValidate) {
        m_language = language->currentText().toStdString();
        m_directory = directory->text().toStdString();
    } else {
        // findText gives -1 for a language that is not in the list, which leaves nothing selected.
        // OK would then store an empty language, for which CopyList returns the program alone.
        language->setCurrentIndex(language->findText(QString::fromStdString(m_language)));
        directory->setText(QString::fromStdString(m_directory));
    }
}
