/*
 * Proposes a directory and a language in the dialog, then hands what the user confirmed to the
 * installer, whose result becomes the exit status.
 */
#include "setup/setupapp.h"

#include "dialogs/messagebox.h"
#include "dialogs/resourceicon.h"
#include "resources/resourceset.h"
#include "setup/installer.h"
#include "setup/setupdlg.h"

#include <QFile>

int CSetupApp::InitInstance() {
    const CResourceSet resources = CResourceSet::BuiltIn();
    CSetupDlg dialog(CResourceIcon::Load(resources, 128));
    if (!GetProgramFilesDir(dialog.m_directory)) {
        dialog.m_directory.clear(); // the root then
    }
    // "/opt/Tamrik" where /opt exists, "/Tamrik" otherwise; the installer creates only this last
    // level.
    dialog.m_directory += "/Tamrik";
    dialog.m_language = "English";
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    CMessageBox messages(nullptr);
    CInstaller installer(QFile::encodeName(m_sourceFolder).toStdString(), messages);
    return installer.Install(dialog.m_language, dialog.m_directory) ? 0 : 1;
}
