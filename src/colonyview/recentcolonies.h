#pragma once

#include <QStringList>

class CMessageSink;
class CSettings;

// The colonies last opened or saved, the most recent first, at most four: kept in the
// per-user scope beside the preferences, written at each change while the program counts as
// installed, as the preferences are.
class CRecentColonies {
public:
    static constexpr int kCount = 4;
    static constexpr char kKeyPath[] =
        "Software\\Kestrane Software\\Velmora\\Version 2.2\\Recent Colony List";

    CRecentColonies(const CSettings& settings, CMessageSink& sink);

    const QStringList& Files() const { return m_files; }
    // The file, made absolute, moves to the front.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Save() const;

    const CSettings& m_settings;
    CMessageSink& m_sink;
    QStringList m_files;
};
