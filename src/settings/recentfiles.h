#pragma once

#include <QStringList>

#include <string>

class CMessageSink;
class CSettings;

// The files of a kind last opened or saved (listings, colonies), the most recent first, at
// most four: kept in the per-user scope beside the preferences, and written there at each
// change while the program counts as installed, as the preferences are.
class CRecentFiles {
public:
    static constexpr int kCount = 4;

    // Where a kind of file is listed: a subkey of the preferences, and its values' name
    // before the entry's number.
    struct List {
        const char* keyPath;
        const char* valueName;
    };
    static constexpr List kListings{
        "Software\\Kestrane Software\\Velmora\\Version 2.2\\Recent File List", "File"};
    static constexpr List kColonies{
        "Software\\Kestrane Software\\Velmora\\Version 2.2\\Recent Colony List", "Colony"};

    // Reads the list; an entry that cannot be read is left out.
    CRecentFiles(const CSettings& settings, CMessageSink& sink, List list = kListings);

    const QStringList& Files() const { return m_files; }
    // The file, made absolute, moves to the front.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Save() const;
    std::string ValueName(int entry) const;

    const CSettings& m_settings;
    CMessageSink& m_sink;
    List m_list;
    QStringList m_files;
};
