/*
 * Keeps a most-recent-first list of paths in memory and mirrors it to numbered values of one
 * per-user key. The constructor loads the list, and Add and Remove rewrite every slot through Save
 * after a change. Paths are compared as absolute text with links unresolved, so one file reached
 * by two routes can appear twice.
 */
#include "settings/recentfiles.h"

#include "settings/registrykey.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QSettings>

CRecentFiles::CRecentFiles(const CSettings& settings, CMessageSink& sink, List list)
    : m_settings(settings), m_sink(sink), m_list(list) {
    for (int entry = 0; entry < kCount; ++entry) {
        std::string path;
        // A skipped slot closes up: with only File1 and File3 set, File3 becomes the second entry.
        if (ReadRegistryString(RegistryRoot::CurrentUser, m_list.keyPath, ValueName(entry), path, 0,
                               m_sink) == 0 &&
            !path.empty()) {
            m_files.push_back(QString::fromStdString(path));
        }
    }
    m_files.removeDuplicates();
}

void CRecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > kCount) {
        m_files.removeLast();
    }
    Save();
}

void CRecentFiles::Remove(const QString& path) {
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
        Save();
    }
}

std::string CRecentFiles::ValueName(int entry) const {
    return m_list.valueName + std::to_string(entry + 1);
}

void CRecentFiles::Save() const {
    // After a deinstallation, or without an installation, nothing is written.
    if (m_settings.IsInstalled() == 0) {
        return;
    }
    CRegistryKey key(m_sink);
    key.SetShowErrors(0);
    if (!key.Create(RegistryRoot::CurrentUser, m_list.keyPath)) {
        return;
    }
    for (int entry = 0; entry < kCount; ++entry) {
        if (entry < m_files.size()) {
            key.WriteString(ValueName(entry), m_files[entry].toStdString());
        } else {
            // Unused slots are deleted, or a removed file would return at the next load.
            key.m_hKey->remove(QString::fromStdString(ValueName(entry)));
        }
    }
    key.m_hKey->sync();
}
