/*
 * Loads the breeder's name and address from the per-user store on construction and keeps them in
 * memory. Set replaces only that copy, so a change lasts beyond the object only through Save.
 * Blank address lines keep their place until Lines drops them.
 */
#include "settings/breederdetails.h"

#include "settings/registrykey.h"
#include "settings/settings.h"

#include <QSettings>

#include <string>

namespace {
std::string AddressValue(int line) {
    return "Address" + std::to_string(line + 1);
}

QString ReadValue(const std::string& name, CMessageSink& sink) {
    std::string value;
    // A failed read leaves value empty, so the result code is not needed.
    ReadRegistryString(RegistryRoot::CurrentUser, CBreederDetails::kKeyPath, name, value, 0, sink);
    return QString::fromStdString(value);
}

QString OneLine(QString text) {
    return text.replace('\r', ' ').replace('\n', ' ').trimmed();
}
} // namespace

CBreederDetails::CBreederDetails(CMessageSink& sink) : m_sink(sink) {
    m_name = ReadValue("Name", m_sink);
    for (int line = 0; line < kAddressLines; ++line) {
        m_address << ReadValue(AddressValue(line), m_sink);
    }
}

void CBreederDetails::Set(const QString& name, const QStringList& address) {
    m_name = OneLine(name);
    m_address.clear();
    for (int line = 0; line < kAddressLines; ++line) {
        // value() yields an empty string past the end, so short lists are padded and longer ones
        // cut.
        m_address << OneLine(address.value(line));
    }
}

QStringList CBreederDetails::Lines() const {
    QStringList lines;
    for (const QString& line : QStringList(m_name) + m_address) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

bool CBreederDetails::Save(const CSettings& settings) const {
    if (settings.IsInstalled() == 0) {
        return true;
    }
    CRegistryKey key(m_sink);
    key.SetShowErrors(0);
    if (!key.Create(RegistryRoot::CurrentUser, kKeyPath)) {
        return false;
    }
    bool written = key.WriteString("Name", m_name.toStdString());
    for (int line = 0; line < kAddressLines; ++line) {
        // The write comes before "&& written" so that one failure does not skip the remaining
        // lines.
        written =
            key.WriteString(AddressValue(line), m_address.value(line).toStdString()) && written;
    }
    key.m_hKey->sync();
    return written && key.m_hKey->status() == QSettings::NoError;
}
