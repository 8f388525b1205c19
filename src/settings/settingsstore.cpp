#include "settings/settingsstore.h"

#include "settings/registrykey.h"
#include "settings/settings.h"

#include <QString>

#include <cerrno>
#include <type_traits>

namespace {
const char* const kNotInstalled =
    "Error number %d\n\nVelmora\nhas not been installed properly.\nOr it has been removed from "
    "the registry.\nYou can safely delete it.\n\nYou can also still use it.\nSome functions may "
    "not work though.\t\nNo user preferences get (re-)stored.\t\n";
const char* const kNoUserKey =
    "Can't create Current User subkey\t\nUnable to restore user preferences\t";
const char* const kCantStore = "Error number %d\nCan't write Current User subkey\t\nUnable to "
                               "store user preferences\t\n\n%s\t";

// The fields behind CSettingsStore::kValueNames, in the same order.
template <typename Record> auto PreferenceFields(Record& settings) {
    using Field = std::conditional_t<std::is_const_v<Record>, const int*, int*>;
    return std::array<Field, CSettingsStore::kValueNames.size()>{
        &settings.m_languageButtonIndex, &settings.m_homozygousButton[0],
        &settings.m_homozygousButton[1], &settings.m_windowLeft,
        &settings.m_windowTop,           &settings.m_windowWidth,
        &settings.m_windowHeight,        &settings.m_chartShown,
        &settings.m_chartWidth,
    };
}
} // namespace

CSettingsStore::CSettingsStore(CSettings& settings, CMessageSink& sink)
    : m_settings(settings), m_sink(sink) {
    Load(m_settings, m_sink);
}

CSettingsStore::~CSettingsStore() {
    Save(m_settings, m_sink);
}

bool CSettingsStore::LoadInstallation(CSettings& settings, CMessageSink& sink) {
    std::string directory;
    long status = ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath,
                                     "Application Directory", directory, 0, sink);
    // An empty directory names no installation; "/Help.txt" is not its help.
    if (status == 0 && directory.empty()) {
        status = ENOENT;
    }
    if (status != 0) {
        settings.m_pendingMessage =
            QString::asprintf(kNotInstalled, static_cast<int>(status)).toStdString();
        settings.m_pendingMessageStyle = kStyleError;
        return false;
    }
    settings.m_applicationDirectory = directory;
    settings.m_installed = 1;
    return true;
}

void CSettingsStore::Load(CSettings& settings, CMessageSink& sink) {
    if (!LoadInstallation(settings, sink)) {
        return;
    }
    CRegistryKey key(sink);
    key.SetShowErrors(0);
    // A file that cannot be written, on a read-only mount say, is read all the same; only
    // the save at exit fails, and says so.
    if (!key.Create(RegistryRoot::CurrentUser, kRegistryKeyPath) &&
        !key.Open(RegistryRoot::CurrentUser, kRegistryKeyPath)) {
        settings.m_pendingMessage = kNoUserKey;
        settings.m_pendingMessageStyle = kStyleWarning;
        return;
    }
    const auto fields = PreferenceFields(settings);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        key.ReadDword(kValueNames[i], *fields[i]);
    }
    // The dialog knows two language buttons and a homozygous button that is on or off.
    if (settings.m_languageButtonIndex != 0 && settings.m_languageButtonIndex != 1) {
        settings.m_languageButtonIndex = 0;
    }
    for (int* on : {&settings.m_homozygousButton[0], &settings.m_homozygousButton[1],
                    &settings.m_chartShown}) {
        if (*on != 0) {
            *on = 1;
        }
    }
}

void CSettingsStore::Save(const CSettings& settings, CMessageSink& sink) {
    if (settings.m_installed == 0) {
        return;
    }
    CRegistryKey key(sink);
    key.SetShowErrors(0);
    if (key.Create(RegistryRoot::CurrentUser, kRegistryKeyPath)) {
        const auto fields = PreferenceFields(settings);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            key.WriteDword(kValueNames[i], *fields[i]);
        }
    }
    // Once, however many values failed; QSettings replaces the file whole or not at all, so
    // the old preferences stay as they were.
    if (key.m_failed != 0) {
        const std::string file = RegistryScopeFile(RegistryRoot::CurrentUser, kRegistryKeyPath);
        sink.Show(QString::asprintf(kCantStore, static_cast<int>(key.m_lastError), file.c_str())
                      .toStdString(),
                  kStyleWarning);
    }
}
