/*
 * Reads the list of the shipped files into a map from name to size and sum, and compares a file on
 * disk with its entry. Check finds only what a successful Read has stored; after a refusal the map
 * is empty and every name counts as unlisted. The installer checks both the sources and the
 * finished copies against these entries, the copies under their source names.
 */
#include "setup/manifest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <cstdint>
#include <system_error>

namespace {
// A SHA-256 sum has 32 bytes, two digits each.
constexpr qsizetype kSumDigits = 64;
constexpr std::uintmax_t kMaxListSize = 64 * 1024;

// Lower case only, because Check compares with toHex(), which gives lower case. An empty text
// passes, so the length is tested separately.
bool IsHexadecimal(const QByteArray& text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

QString FileName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}
} // namespace

bool CManifest::Read(const std::filesystem::path& file) {
    m_entries.clear();
    // A FIFO would hang the reading and a device never end it; a list is a few lines.
    std::error_code error;
    // A failing file_size returns the largest value of its type, so it is refused here too.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxListSize) {
        return false;
    }
    QFile list(FileName(file));
    if (!list.open(QIODevice::ReadOnly)) {
        return false;
    }
    QList<QByteArray> lines = list.readAll().split('\n');
    // An empty file splits into one empty item, which stays and is refused below for its missing
    // fields.
    if (lines.size() > 1 && lines.back().isEmpty()) {
        lines.removeLast(); // after the last line feed
    }
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        bool isNumber = false;
        // A name with a blank in it makes four fields and refuses the whole list.
        const qint64 size = fields.size() == 3 ? fields[1].toLongLong(&isNumber) : -1;
        if (!isNumber || size < 0 || fields[0].size() != kSumDigits || !IsHexadecimal(fields[0]) ||
            fields[2].isEmpty()) {
            m_entries.clear();
            return false;
        }
        // Of a name listed twice, the last line counts.
        m_entries[fields[2].toStdString()] = Entry{size, fields[0]};
    }
    return !m_entries.empty();
}

std::string CManifest::Check(const std::string& name, const std::filesystem::path& path) const {
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end()) {
        return "is not in the list of the shipped files.";
    }
    QFile file(FileName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return "cannot be read.";
    }
    // The size first: a cut file is told as such, without reading it all.
    if (file.size() != entry->second.size) {
        return "has " + std::to_string(file.size()) + " bytes instead of " +
               std::to_string(entry->second.size) + ".";
    }
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!sum.addData(&file)) {
        return "cannot be read.";
    }
    return sum.result().toHex() == entry->second.sum ? std::string()
                                                     : "differs from the shipped file.";
}
