#include "settings/registrykey.h"

#include "report/writeaccess.h"
#include "report/writefault.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kCantCreateKey = "Error number %d\nCan't create registry key\n\t%s";
const char* const kCantSetValue = "Error number %d\nCan't set registry value\n\t%s";
const char* const kCantOpenKey = "Error number %d\nCan't open registry subkey:\n\t%s";
const char* const kCantQueryValue = "Error number %d\nwhen querying registry value\n\t%s";

struct KeyLocation {
    QString organisation;
    QString application;
    QString group;
};

std::optional<KeyLocation> LocateKey(const std::string& subKey) {
    const QStringList parts = QString::fromStdString(subKey).split(u'\\');
    if (parts.size() < 3 || parts[0] != u"Software" || parts[1].isEmpty() || parts[2].isEmpty()) {
        return std::nullopt;
    }
    return KeyLocation{parts[1], parts[2], parts.mid(3).join(u'/')};
}

// A settings file is a few lines; anything larger is not one and is not read.
constexpr qint64 kMaxScopeFileSize = 1024 * 1024;
// The name of a key no installation has, through which QSettings names a scope's folder.
const char* const kProbeName = "tamrik-scope-probe";

// The XDG rules say relative folders in these variables are to be ignored; Qt takes them as
// they are, and reads them once, before the first QSettings.
void IgnoreRelativeConfigFolders() {
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    if (!home.isEmpty() && !home.startsWith('/')) {
        qunsetenv("XDG_CONFIG_HOME");
    }
    const QByteArray folders = qgetenv("XDG_CONFIG_DIRS");
    QByteArrayList absolute;
    for (const QByteArray& folder : folders.split(':')) {
        if (folder.startsWith('/')) {
            absolute << folder;
        }
    }
    if (absolute.isEmpty()) {
        qunsetenv("XDG_CONFIG_DIRS");
    } else if (absolute.size() != folders.split(':').size()) {
        qputenv("XDG_CONFIG_DIRS", absolute.join(':'));
    }
}

// The file of the key's scope, as QSettings names it (QSettings::setPath included), found
// without opening any file of the store: QSettings reads a scope's files when it is built.
QString ScopeFileName(RegistryRoot root, const KeyLocation& location) {
    static const bool relativeFoldersIgnored = (IgnoreRelativeConfigFolders(), true);
    Q_UNUSED(relativeFoldersIgnored);
    const QSettings::Scope scope =
        root == RegistryRoot::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
    const QSettings probe(QSettings::NativeFormat, scope, kProbeName, kProbeName);
    const QString scopeFolder = QFileInfo(QFileInfo(probe.fileName()).path()).path();
    return scopeFolder + u'/' + location.organisation + u'/' + location.application + ".conf";
}

// 0 when the file is missing or a regular file small enough to be read whole: a FIFO would
// hang the reading and a device never end it.
long CheckFileKind(const QString& fileName) {
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return EACCES;
    }
    return status.st_size > kMaxScopeFileSize ? EIO : 0;
}

// The scope's file alone, without fallbacks: by default a per-user read also sees the
// machine-wide values. Nothing, with the result code in status, when it must not be read.
std::unique_ptr<QSettings> OpenScope(RegistryRoot root, const KeyLocation& location, long& status) {
    const QString fileName = ScopeFileName(root, location);
    status = CheckFileKind(fileName);
    if (status != 0) {
        return nullptr;
    }
    return std::make_unique<QSettings>(fileName, QSettings::NativeFormat);
}

long StatusCode(QSettings::Status status) {
    switch (status) {
    case QSettings::NoError:
        return 0;
    case QSettings::AccessError:
        return EACCES;
    case QSettings::FormatError:
        break;
    }
    return EIO;
}

// Qt's INI reader silently skips most of what it cannot parse; a file it would only half
// understand counts as damaged rather than as an empty key.
bool IsWellFormed(const QByteArray& bytes) {
    if (bytes.contains('\0')) {
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return false;
    }
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        const bool fits = line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
                          line.contains(u'=') || (line.startsWith(u'[') && line.endsWith(u']'));
        if (!fits) {
            return false;
        }
    }
    return true;
}

// 0 when the scope file exists and reads as a settings file.
long CheckScopeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists()) {
        return ENOENT;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return EACCES;
    }
    return IsWellFormed(file.readAll()) ? 0 : EIO;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// QSettings creates nothing until it writes and reports a failed write only when it syncs:
// find out now whether the scope can be written, and leave its file in place even while the
// key is empty.
long PrepareForWriting(const QString& fileName, std::uint32_t& disposition) {
    const std::filesystem::path path = QFile::encodeName(fileName).toStdString();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return error.value();
    }
    const bool existed = std::filesystem::exists(path, error);
    if (existed) {
        if (const int access = CWriteAccess::Check(path)) {
            return access;
        }
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "a"));
    if (!file) {
        return errno != 0 ? errno : EACCES;
    }
    disposition = existed ? kRegistryOpenedExistingKey : kRegistryCreatedNewKey;
    return CheckScopeFile(fileName);
}

// The value's text and what it reads as, in a buffer of the registry's size: the text and
// its terminating zero must fit.
long QueryValue(const QSettings& settings, const QString& name,
                std::array<char, kRegistryDataSize>& data, std::int32_t& type) {
    data[0] = '\0';
    if (!settings.contains(name)) {
        return ENOENT;
    }
    const QVariant value = settings.value(name);
    QByteArray bytes;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int: { // an int until the file is read again after a write
        bytes = value.toString().toUtf8();
        bool isInteger = false;
        value.toString().toInt(&isInteger);
        type = isInteger ? kRegistryTypeDword : kRegistryTypeString;
        break;
    }
    case QMetaType::QByteArray:
        bytes = value.toByteArray();
        type = kRegistryTypeBinary;
        break;
    default: // a list or a variant that does not load: not one value
        type = kRegistryTypeBinary;
        return EINVAL;
    }
    if (bytes.size() >= static_cast<qsizetype>(data.size())) {
        return EOVERFLOW;
    }
    std::copy(bytes.cbegin(), bytes.cend(), data.begin());
    data[static_cast<std::size_t>(bytes.size())] = '\0';
    return 0;
}

// QSettings calls every failed write an access error. A new file of the same size beside the
// file meets the system's cause: a full disk, a read-only one, a folder that is none.
long WriteFailure(const QString& fileName, std::size_t size) {
    std::string probe =
        QFile::encodeName(QFileInfo(fileName).path() + "/.tamrik-XXXXXX").toStdString();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return errno;
    }
    const std::string bytes(size, '\n');
    long code = 0;
    for (std::size_t done = 0; code == 0 && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            code = written == 0 ? EIO : errno;
        }
    }
    if (code == 0 && ::fsync(fd) != 0) {
        code = errno;
    }
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    ::unlink(probe.c_str());
    return code != 0 ? code : EACCES;
}

// The scope's existing file for reading alone, or nothing with the result code in status.
std::unique_ptr<QSettings> OpenForReading(RegistryRoot root, const KeyLocation& location,
                                          long& status) {
    std::unique_ptr<QSettings> settings = OpenScope(root, location, status);
    if (settings) {
        status = CheckScopeFile(settings->fileName());
    }
    if (status == 0) {
        status = StatusCode(settings->status());
    }
    if (status != 0) {
        return nullptr;
    }
    settings->beginGroup(location.group);
    return settings;
}

void ShowFailure(CMessageSink& sink, const char* format, long code, const std::string& name) {
    sink.Show(QString::asprintf(format, static_cast<int>(code), name.c_str()).toStdString(),
              kStyleError);
}
} // namespace

CRegistryKey::CRegistryKey(CMessageSink& sink) : m_sink(sink) {
}

CRegistryKey::~CRegistryKey() = default;

bool CRegistryKey::Create(RegistryRoot root, const std::string& subKey) {
    m_hKey.reset();
    const std::optional<KeyLocation> location = LocateKey(subKey);
    std::unique_ptr<QSettings> settings;
    m_lastError = EINVAL;
    if (location) {
        settings = OpenScope(root, *location, m_lastError);
        if (settings) {
            m_lastError = PrepareForWriting(settings->fileName(), m_disposition);
        }
        if (m_lastError == 0) {
            m_lastError = StatusCode(settings->status());
        }
    }
    if (m_lastError != 0) {
        if (m_showErrors != 0) {
            ShowFailure(m_sink, kCantCreateKey, m_lastError, subKey);
        }
        m_failed = 1;
        return false;
    }
    settings->beginGroup(location->group);
    m_hKey = std::move(settings);
    return true;
}

bool CRegistryKey::Open(RegistryRoot root, const std::string& subKey) {
    m_hKey.reset();
    const std::optional<KeyLocation> location = LocateKey(subKey);
    m_lastError = EINVAL;
    if (location) {
        m_hKey = OpenForReading(root, *location, m_lastError);
    }
    return m_hKey != nullptr;
}

void CRegistryKey::ReadDword(const std::string& valueName, int& variable) {
    if (!m_hKey) {
        m_lastError = EBADF;
        return;
    }
    m_lastError = QueryValue(*m_hKey, QString::fromStdString(valueName), m_data, m_type);
    if (m_lastError == 0 && m_type == kRegistryTypeDword) {
        variable = QString::fromUtf8(m_data.data()).toInt();
    }
}

void CRegistryKey::WriteDword(const std::string& valueName, int value) {
    Write(valueName, QVariant(value));
}

bool CRegistryKey::WriteString(const std::string& valueName, const std::string& text) {
    Write(valueName, QVariant(QString::fromStdString(text)));
    return m_lastError == 0;
}

void CRegistryKey::Write(const std::string& valueName, const QVariant& value) {
    m_lastError = EBADF;
    if (m_hKey) {
        // The file as it grows by this value; a test may let that fail as a full disk would.
        const std::size_t size = static_cast<std::size_t>(QFileInfo(m_hKey->fileName()).size()) +
                                 valueName.size() +
                                 static_cast<std::size_t>(value.toString().toUtf8().size()) + 2;
        m_lastError = CWriteFault::Whole(size);
        if (m_lastError == 0) {
            m_hKey->setValue(QString::fromStdString(valueName), value);
            m_hKey->sync();
            // QSettings keeps its first error: once a write failed, the key stays failed.
            m_lastError = StatusCode(m_hKey->status());
            if (m_hKey->status() == QSettings::AccessError) {
                m_lastError = WriteFailure(m_hKey->fileName(), size);
            }
        }
    }
    if (m_lastError != 0) {
        if (m_showErrors != 0) {
            ShowFailure(m_sink, kCantSetValue, m_lastError, valueName);
        }
        m_failed = 1;
    }
}

long ReadRegistryString(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                        std::string& value, int showErrors, CMessageSink& sink) {
    const std::optional<KeyLocation> location = LocateKey(subKey);
    std::unique_ptr<QSettings> settings;
    long result = EINVAL;
    if (location) {
        settings = OpenForReading(root, *location, result);
        // The INI form has no empty keys: a key without values does not exist.
        if (settings && settings->allKeys().isEmpty()) {
            result = ENOENT;
        }
    }
    if (result != 0) {
        if (showErrors != 0) {
            ShowFailure(sink, kCantOpenKey, result, subKey);
        }
        return result;
    }
    std::array<char, kRegistryDataSize> data{};
    std::int32_t type = kRegistryTypeNone;
    result = QueryValue(*settings, QString::fromStdString(valueName), data, type);
    if (result != 0) {
        if (showErrors != 0) {
            ShowFailure(sink, kCantQueryValue, result, valueName);
        }
        return result;
    }
    value = data.data();
    return 0;
}

long DeleteRegistryKey(RegistryRoot root, const std::string& subKey) {
    const std::optional<KeyLocation> location = LocateKey(subKey);
    if (!location || location->group.isEmpty()) {
        return EINVAL;
    }
    long status = 0;
    const std::unique_ptr<QSettings> settings = OpenScope(root, *location, status);
    if (!settings || !QFile::exists(settings->fileName())) {
        return status;
    }
    settings->remove(location->group);
    settings->sync();
    return StatusCode(settings->status());
}

std::string RegistryScopeFile(RegistryRoot root, const std::string& subKey) {
    const std::optional<KeyLocation> location = LocateKey(subKey);
    return location ? ScopeFileName(root, *location).toStdString() : std::string();
}
