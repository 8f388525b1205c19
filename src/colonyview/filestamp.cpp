/*
 * Records size, modification time and SHA-256 of a file, from the disk or from bytes just written,
 * and compares them with the file later. A stamp without a hash is the invalid one, which matches
 * nothing.
 */
#include "colonyview/filestamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
QByteArray Hash(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
} // namespace

CFileStamp CFileStamp::Of(const QString& path) {
    const QFileInfo info(path);
    // Reading a FIFO would wait for a writer.
    if (!info.isFile()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    CFileStamp stamp;
    // The time before the bytes: a change while they are read shows as a change.
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        return {};
    }
    stamp.m_hash = hash.result();
    return stamp;
}

CFileStamp CFileStamp::Written(const QString& path, std::string_view bytes) {
    const QFileInfo info(path);
    CFileStamp stamp;
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    // Hashed from memory, not read back: if something else replaced the contents meanwhile,
    // Matches sees different bytes.
    stamp.m_hash = Hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return stamp;
}

bool CFileStamp::Matches(const QString& path) const {
    const QFileInfo info(path);
    // The cheap checks come first; the file is read and hashed only when size and time agree.
    if (!IsValid() || !info.isFile() || info.size() != m_size ||
        info.lastModified() != m_modified) {
        return false;
    }
    const CFileStamp now = Of(path);
    // If the file cannot be read now, its hash is empty and differs from the valid one held.
    return now.m_hash == m_hash;
}

bool CFileStamp::SameFile(const QString& first, const QString& second) {
    struct stat one {};
    struct stat other {};
    if (::stat(QFile::encodeName(first).constData(), &one) == 0 &&
        ::stat(QFile::encodeName(second).constData(), &other) == 0) {
        return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
    }
    // Reached when either path cannot be looked up; the paths are then compared as text, with
    // links unresolved.
    return QFileInfo(first).absoluteFilePath() == QFileInfo(second).absoluteFilePath();
}
