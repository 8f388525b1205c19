/*
 * Holds a short list of file paths and mirrors it in numbered registry values. The constructor
 * reads the values once; afterwards each change is made to the list in memory and the whole list
 * is written back.
 */
#include "colonyview/recentcolonies.h"

#include "settings/registrykey.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QSettings>

#include <string>

namespace {
std::string ValueName(int entry) {
    return "Colony" + std::to_string(entry + 1);
}
} // namespace

CRecentColonies::CRecentColonies(const CSettings& settings, CMessageSink& sink)
    : m_settings(settings), m_sink(sink) {
    for (int entry = 0; entry < kCount; ++entry) {
        std::string path;
        if (ReadRegistryString(RegistryRoot::CurrentUser, kKeyPath, ValueName(entry), path, 0,
                               m_sink) == 0 &&
            !path.empty()) {
            // Missing or empty values are skipped, so a gap between entries closes up.
            m_files.push_back(QString::fromStdString(path));
        }
    }
    m_files.removeDuplicates();
}

void CRecentColonies::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Taking the path out first keeps a file that is already listed from appearing twice.
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > kCount) {
        m_files.removeLast();
    }
    Save();
}

void CRecentColonies::Remove(const QString& path) {
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
        Save();
    }
}

void CRecentColonies::Save() const {
    // After a deinstallation, or without an installation, nothing is written.
    if (m_settings.IsInstalled() == 0) {
        return;
    }
    CRegistryKey key(m_sink);
    key.SetShowErrors(0);
    if (!key.Create(RegistryRoot::CurrentUser, kKeyPath)) {
        return;
    }
    for (int entry = 0; entry < kCount; ++entry) {
        if (entry < m_files.size()) {
            key.WriteString(ValueName(entry), m_files[entry].toStdString());
        } else {
            // Slots past the end are deleted: with two files, Colony3 and Colony4 go, or they
            // would return at the next start.
            key.m_hKey->remove(QString::fromStdString(ValueName(entry)));
        }
    }
    key.m_hKey->sync();
}
