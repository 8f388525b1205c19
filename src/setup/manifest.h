#pragma once

#include <QByteArray>

#include <filesystem>
#include <map>
#include <string>

// The sizes and SHA-256 sums of the files shipped beside setup, as the build lists them in
// the distribution folder: a line "SUM SIZE NAME" a file.
class CManifest {
public:
    static constexpr char kFileName[] = "Manifest.txt";

    // False when the list is missing, cannot be read or has a line of another form.
    bool Read(const std::filesystem::path& file);
    // Empty when the file at path is the one listed under name; else why it is not, as the
    // end of a sentence about that file.
    std::string Check(const std::string& name, const std::filesystem::path& path) const;

private:
    struct Entry {
        qint64 size;
        QByteArray sum; // in hexadecimal
    };
    std::map<std::string, Entry> m_entries;
};
