/*
 * Removes the program's registry keys once the user agrees, and reports how it went. Run checks
 * that the program is installed, asks, tries both scopes, and then clears the installed mark in
 * the settings. The question and the deletion are callables passed in, so Run depends on neither a
 * dialog nor the real registry.
 */
#include "app/deinstallation.h"

#include "settings/messagesink.h"
#include "settings/settings.h"
#include "settings/stringsource.h"

#include <QString>

#include <utility>

namespace {
const char* const kNotInstalled = "Already deinstalled or not properly installed\t";
// The conversions must match the arguments in Run: error number, key path, scope, file.
const char* const kCantDelete =
    "Error number %d\nCan't delete registry key\n\t%s\t\nof the %s settings in\n\t%s\t";
} // namespace

CDeinstallation::CDeinstallation(CSettings& settings, const CStringSource& strings,
                                 CMessageSink& messages, Question askYesNo, KeyDeleter deleteKey)
    : m_settings(settings), m_strings(strings), m_messages(messages),
      m_askYesNo(std::move(askYesNo)), m_deleteKey(std::move(deleteKey)) {
}

bool CDeinstallation::Run() {
    if (m_settings.IsInstalled() == 0) {
        m_messages.Show(kNotInstalled, kStyleError);
        return false;
    }
    if (!m_askYesNo(m_strings.String(IDS_DEINSTALL_QUESTION))) {
        return false;
    }
    bool deleted = true;
    // A failure in the first scope does not keep the second from being tried.
    for (const auto& [root, scope] : {std::pair{RegistryRoot::CurrentUser, "per-user"},
                                      std::pair{RegistryRoot::LocalMachine, "machine-wide"}}) {
        const long result = m_deleteKey(root);
        if (result != 0) {
            deleted = false;
            const std::string file = RegistryScopeFile(root, kRegistryKeyPath);
            // The result is a long, and %d takes an int, hence the cast.
            m_messages.Show(QString::asprintf(kCantDelete, static_cast<int>(result),
                                              kRegistryKeyPath, scope, file.c_str())
                                .toStdString(),
                            kStyleError);
        }
    }
    // Whatever is left, the program writes nothing more at exit.
    m_settings.ClearInstalled();
    if (deleted) {
        m_messages.Show(m_strings.String(IDS_DEINSTALL_DONE) + m_settings.GetApplicationDirectory(),
                        kStyleNone);
    }
    // True even after a failed deletion; false means only that nothing was tried.
    return true;
}
