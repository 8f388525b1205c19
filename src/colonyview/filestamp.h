#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string_view>

// What a file was when the window read or saved it: its size, its modification time and a
// hash of its bytes, to tell before a save whether something else has changed it since.
class CFileStamp {
public:
    // No stamp: nothing is known of the file.
    CFileStamp() = default;
    // The file as it is now; no stamp where it is not a regular file that can be read.
    static CFileStamp Of(const QString& path);
    // The file just written with these bytes: its size and time as they are now.
    static CFileStamp Written(const QString& path, std::string_view bytes);

    bool IsValid() const { return !m_hash.isEmpty(); }
    // Whether the file is still as stamped: the same size, time and bytes.
    bool Matches(const QString& path) const;
    // Whether the two paths name one file, through links (device and inode), or name the same
    // place where neither exists.
    static bool SameFile(const QString& first, const QString& second);

private:
    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_hash;
};
