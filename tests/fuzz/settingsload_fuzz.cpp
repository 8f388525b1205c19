// Any bytes as the per-user or the machine-wide settings file: loading shows nothing, leaves
// preferences the dialog knows, and what it saves loads back the same (a file it could not
// read is written anew, so only the message of the first load may differ).
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
class CCountingSink : public CMessageSink {
public:
    void Show(const std::string&, int) override { ++m_shown; }
    int m_shown = 0;
};

void WriteFile(const QString& folder, const QByteArray& bytes) {
    QDir().mkpath(folder + "/Kestrane Software");
    QFile file(folder + "/Kestrane Software/Velmora.conf");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

auto Record(const CSettings& s) {
    return std::tuple(s.m_applicationDirectory, s.m_installed, s.m_languageButtonIndex,
                      s.m_homozygousButton, s.m_windowLeft, s.m_windowTop, s.m_windowWidth,
                      s.m_windowHeight);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const QTemporaryDir root;
    static int run = 0;
    // A fresh pair of scopes each time: QSettings caches the files it has read.
    const QString folder = root.filePath(QString::number(++run));
    const QString system = folder + "/system";
    const QString user = folder + "/user";
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user);

    const QByteArray junk(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0) {
        WriteFile(system, "[Version%202.2]\nApplication%20Directory=/opt/Tamrik\n");
        WriteFile(user, junk);
    } else {
        WriteFile(system, junk);
    }

    CCountingSink sink;
    CSettings settings(800, 600);
    CSettingsStore::Load(settings, sink);
    if (sink.m_shown != 0 ||
        (settings.m_languageButtonIndex != 0 && settings.m_languageButtonIndex != 1)) {
        std::abort();
    }
    for (const int button : settings.m_homozygousButton) {
        if (button != 0 && button != 1) {
            std::abort();
        }
    }
    if (settings.m_installed != 0) {
        CSettingsStore::Save(settings, sink);
        CSettings reloaded(800, 600);
        CSettingsStore::Load(reloaded, sink);
        if (Record(reloaded) != Record(settings)) {
            std::abort();
        }
    }
    QDir(folder).removeRecursively();
    return 0;
}
