#include "setup/installer.h"

#include "report/atomicfile.h"
#include "settings/messagesink.h"
#include "settings/registrykey.h"
#include "settings/settings.h"
#include "setup/createdpaths.h"
#include "setup/manifest.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

namespace {
// Ends the installation steps; the message of the failure has been shown.
struct SetupAborted {};

constexpr char kProgramFilesDir[] = "/opt";

constexpr CopyEntry kProgram{"Tamrik~", "Tamrik"};
constexpr CopyEntry kGermanFiles[] = {
    {"HelpDeu.tx~", "Help.txt"},
    {"UninstDeu.tx~", "Uninstall.txt"},
};
constexpr CopyEntry kEnglishFiles[] = {
    {"RorOvi.rc~", "VlmLocal.rcc"},
    {"HelpEng.tx~", "Help.txt"},
    {"UninstEng.tx~", "Uninstall.txt"},
};

// The installed program finds its files through the recorded directory from wherever it
// runs, so a relative path, "~" or ".." must not reach the store.
QString AbsoluteCleanPath(const std::string& typed) {
    QString path = QString::fromStdString(typed);
    if (path == u"~" || path.startsWith(u"~/")) {
        path = QDir::homePath() + path.mid(1);
    }
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

std::filesystem::path NativePath(const std::string& text) {
    return std::filesystem::path(QFile::encodeName(QString::fromStdString(text)).toStdString());
}

// 0 when the path names a regular file that can be copied.
int SourceError(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return error.value();
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return EISDIR;
    }
    return status.type() == std::filesystem::file_type::regular ? 0 : EINVAL;
}
} // namespace

std::vector<CopyEntry> CopyList(const std::string& language) {
    std::vector<CopyEntry> files{kProgram};
    if (language == "Deutsch") {
        files.insert(files.end(), std::begin(kGermanFiles), std::end(kGermanFiles));
    } else if (language == "English") {
        files.insert(files.end(), std::begin(kEnglishFiles), std::end(kEnglishFiles));
    }
    return files;
}

std::string DirectoryFailureReason(int code) {
    switch (code) {
    case ENOENT:
        return "Parent directory not found.";
    case EACCES:
        return "Access denied.";
    case EEXIST:
        return "Directory already exists.";
    default:
        return "Error number " + std::to_string(code);
    }
}

bool GetProgramFilesDir(std::string& directory) {
    std::error_code error;
    if (!std::filesystem::is_directory(kProgramFilesDir, error)) {
        return false;
    }
    directory = kProgramFilesDir;
    return true;
}

CInstaller::CInstaller(std::filesystem::path sourceFolder, CMessageSink& sink)
    : m_sourceFolder(std::move(sourceFolder)), m_sink(sink) {
}

bool CInstaller::Install(const std::string& language, const std::string& directory) {
    m_directory = AbsoluteCleanPath(directory).toStdString();
    CCreatedPaths made;
    try {
        const std::vector<CopyEntry> files = CopyList(language);
        CheckDirectoryLength();
        // What can be found wrong before the directory exists is, so that nothing needs
        // undoing.
        CheckSources(files);
        CreateDirectory(made);
        for (const CopyEntry& file : files) {
            CopyToTarget(file.source, file.installed, made);
        }
        CheckCopies(files);
        RecordDirectory(made);
    } catch (const SetupAborted&) {
        made.RemoveAll();
        m_sink.Show("Setup failed!\t", kStyleError);
        return false;
    }
    made.Keep();
    m_sink.Show("Velmora\t\nsuccessfully installed in directory:\t\n\n" + m_directory + "\t",
                kStyleNone);
    return true;
}

void CInstaller::CheckSources(const std::vector<CopyEntry>& files) {
    // The build lists what it shipped: a cut or damaged file would install a program that
    // cannot run.
    const std::filesystem::path list = m_sourceFolder / CManifest::kFileName;
    if (!m_manifest.Read(list)) {
        ShowDamaged(list, "cannot be read as the list of the shipped files.");
    }
    for (const CopyEntry& file : files) {
        const std::filesystem::path source = m_sourceFolder / file.source;
        if (const int code = SourceError(source); code != 0) {
            m_sink.Show("Error number: " + std::to_string(code) + "\nCould not copy <" +
                            file.installed + "> to destination directory.\t\n",
                        kStyleError);
            throw SetupAborted{};
        }
        if (const std::string reason = m_manifest.Check(file.source, source); !reason.empty()) {
            ShowDamaged(source, reason);
        }
    }
}

void CInstaller::ShowDamaged(const std::filesystem::path& file, const std::string& reason) const {
    m_sink.Show("Damaged distribution:\t\n     " + QFile::decodeName(file.c_str()).toStdString() +
                    "\t\n" + reason + "\t\n",
                kStyleError);
    throw SetupAborted{};
}

void CInstaller::CheckCopies(const std::vector<CopyEntry>& files) const {
    for (const CopyEntry& file : files) {
        const std::string reason =
            m_manifest.Check(file.source, NativePath(m_directory) / file.installed);
        if (!reason.empty()) {
            m_sink.Show(std::string("Could not copy <") + file.installed +
                            "> to destination directory:\t\nthe copy " + reason + "\t\n",
                        kStyleError);
            throw SetupAborted{};
        }
    }
}

void CInstaller::CheckDirectoryLength() const {
    // The program reads the recorded directory into a buffer of a fixed size; a longer one
    // would be installed and then not found.
    constexpr std::size_t kLongest = kRegistryDataSize - 1;
    if (m_directory.size() > kLongest) {
        m_sink.Show("Directory name too long\t\n\nIt has " + std::to_string(m_directory.size()) +
                        " bytes; Velmora reads at most " + std::to_string(kLongest) +
                        ".\t\nPlease choose a shorter directory.\t\n",
                    kStyleError);
        throw SetupAborted{};
    }
}

void CInstaller::CreateDirectory(CCreatedPaths& made) const {
    made.Add(NativePath(m_directory));
    // One level, with the system's reason when it fails: the parent must exist, and an
    // existing directory is refused.
    if (::mkdir(NativePath(m_directory).c_str(), 0777) != 0) {
        const int code = errno;
        m_sink.Show("Could not create directory\t\n     " + m_directory + "\t\n\n" +
                        DirectoryFailureReason(code),
                    kStyleError);
        throw SetupAborted{};
    }
}

void CInstaller::CopyToTarget(const char* sourceName, const char* installedName,
                              CCreatedPaths& made) const {
    const std::filesystem::path source = m_sourceFolder / sourceName;
    const std::filesystem::path target = NativePath(m_directory) / installedName;
    made.Add(target);
    // Written as every save is, so that a full disk reports itself and leaves no part.
    int code = 0;
    QFile file(QFile::decodeName(source.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        code = errno != 0 ? errno : EIO;
    }
    const QByteArray bytes = file.readAll();
    std::string error;
    if (code == 0 && file.error() != QFileDevice::NoError) {
        code = EIO;
    }
    if (code == 0 &&
        CAtomicFile::Write(target, std::string_view(bytes.data(), bytes.size()), error, code)) {
        // The program stays executable.
        std::error_code status;
        const std::filesystem::perms mode = std::filesystem::status(source, status).permissions();
        if (!status) {
            std::filesystem::permissions(target, mode, status);
        }
        code = status.value();
    }
    if (code != 0) {
        m_sink.Show("Error number: " + std::to_string(code) + "\nCould not copy <" + installedName +
                        "> to destination directory.\t\n",
                    kStyleError);
        throw SetupAborted{};
    }
}

void CInstaller::RecordDirectory(CCreatedPaths& made) const {
    made.Add(NativePath(RegistryScopeFile(RegistryRoot::LocalMachine, kRegistryKeyPath)));
    // The key shows its own message when it cannot be created or written.
    CRegistryKey key(m_sink);
    if (!key.Create(RegistryRoot::LocalMachine, kRegistryKeyPath) ||
        !key.WriteString("Application Directory", m_directory)) {
        throw SetupAborted{};
    }
}
