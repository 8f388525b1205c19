#pragma once

#include "settings/messagesink.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Records what would be shown, with its look.
class CCapturingSink : public CMessageSink {
public:
    void Show(const std::string& text, int style) override { m_shown.emplace_back(text, style); }

    std::vector<std::pair<std::string, int>> m_shown;
};

// The machine-wide entry as the installer leaves it, in the scope whose folder is given.
inline void InstallInScope(const QString& scopeFolder, const QByteArray& directory) {
    const QString path = scopeFolder + "/Kestrane Software/Velmora.conf";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Version%202.2]\nApplication%20Directory=" + directory + "\n");
}

// Both scopes of the store in fresh temporary folders, one pair per test, so that no test
// sees what QSettings cached for another.
class ScopeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, SystemRoot());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, UserRoot());
    }

    QString SystemRoot() const { return m_root.filePath("system"); }
    QString UserRoot() const { return m_root.filePath("user"); }
    QString SystemFile() const { return SystemRoot() + "/Kestrane Software/Velmora.conf"; }
    QString UserFile() const { return UserRoot() + "/Kestrane Software/Velmora.conf"; }

    // Points the per-user scope below a regular file, where no folder can ever be made.
    void BlockUserScope() {
        WriteFile(m_root.filePath("blocked"), "a regular file");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_root.filePath("blocked/config"));
    }

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Install(const QByteArray& directory) { InstallInScope(SystemRoot(), directory); }

    // The values of the key as the file on disk holds them, past any cache of QSettings.
    static std::map<std::string, std::string> ReadValues(const QString& path) {
        std::map<std::string, std::string> values;
        bool inKey = false;
        for (const QByteArray& line : ReadFile(path).split('\n')) {
            if (line.startsWith('[')) {
                inKey = line == "[Version%202.2]";
            } else if (const qsizetype equals = line.indexOf('='); inKey && equals > 0) {
                values[QByteArray::fromPercentEncoding(line.left(equals)).toStdString()] =
                    line.mid(equals + 1).toStdString();
            }
        }
        return values;
    }

    QTemporaryDir m_root;
    CCapturingSink m_sink;
};
