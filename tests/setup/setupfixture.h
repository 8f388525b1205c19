#pragma once

#include "settings/registrykey.h"
#include "settings/scopefixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <string>

// The shipped files with their manifest in a folder of their own beside both scopes of the
// store, and a folder to install into.
class SetupFixture : public ScopeFixture {
protected:
    static constexpr const char* kShipped[] = {"Tamrik~",       "RorOvi.rc~",  "HelpDeu.tx~",
                                               "UninstDeu.tx~", "HelpEng.tx~", "UninstEng.tx~"};

    void SetUp() override {
        ScopeFixture::SetUp();
        for (const char* name : kShipped) {
            WriteFile(Source(name), QByteArray("contents of ") + name);
        }
        ASSERT_TRUE(QFile::setPermissions(Source("Tamrik~"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther));
        ASSERT_TRUE(QDir().mkpath(Target("")));
        WriteManifest();
    }

    // Lists the shipped files as the build does, for setup to check them against.
    void WriteManifest() {
        QByteArray list;
        for (const char* name : kShipped) {
            const QByteArray bytes = ReadFile(Source(name));
            list += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + " " +
                    QByteArray::number(bytes.size()) + " " + name + "\n";
        }
        WriteFile(Source("Manifest.txt"), list);
    }

    QString SourceFolder() const { return m_root.filePath("dist"); }
    QString Source(const QString& name) const { return SourceFolder() + "/" + name; }
    QString Target(const QString& name) const { return m_root.filePath("target/" + name); }

    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
    }

    // The recorded directory as the installed program reads it, or "" when there is none.
    std::string RecordedDirectory() {
        std::string directory;
        CCapturingSink quiet;
        ReadRegistryString(RegistryRoot::LocalMachine, kRegistryKeyPath, "Application Directory",
                           directory, 0, quiet);
        return directory;
    }

    // Points the machine-wide scope below a regular file, where no folder can ever be made.
    void BlockSystemScope() {
        WriteFile(m_root.filePath("blocked"), "a regular file");
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           m_root.filePath("blocked/xdg"));
    }
};
