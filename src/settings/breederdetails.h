#pragma once

#include <QString>
#include <QStringList>

class CMessageSink;
class CSettings;

// The breeder's name and address that a pedigree paper carries in its header: kept in the
// per-user scope beside the preferences, empty until the user gives them.
class CBreederDetails {
public:
    static constexpr int kAddressLines = 4;
    static constexpr const char* kKeyPath =
        "Software\\Kestrane Software\\Velmora\\Version 2.2\\Breeder";

    // Reads what the user gave; what cannot be read stays empty.
    explicit CBreederDetails(CMessageSink& sink);

    const QString& GetName() const { return m_name; }
    const QStringList& GetAddress() const { return m_address; }
    void Set(const QString& name, const QStringList& address);
    // The name, then the address lines that are not empty: the header's lines.
    QStringList Lines() const;
    // Written while the program counts as installed, as the preferences are; false when the
    // scope could not be written.
    bool Save(const CSettings& settings) const;

private:
    CMessageSink& m_sink;
    QString m_name;
    QStringList m_address;
};
