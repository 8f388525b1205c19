#include "setup/installer.h"

#include "settings/messagesink.h"
#include "settings/registrykey.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <cerrno>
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
    try {
        const std::vector<CopyEntry> files = CopyList(language);
        CheckDirectoryLength();
        // A missing source found only after the directory exists would leave a directory
        // that every later attempt refuses.
        CheckSources(files);
        CreateDirectory();
        for (const CopyEntry& file : files) {
            CopyToTarget(file.source, file.installed);
        }
        RecordDirectory();
    } catch (const SetupAborted&) {
        m_sink.Show("Setup failed!\t", kStyleError);
        return false;
    }
    m_sink.Show("Velmora\t\nsuccessfully installed in directory:\t\n\n" + m_directory + "\t",
                kStyleNone);
    return true;
}

void CInstaller::CheckSources(const std::vector<CopyEntry>& files) const {
    for (const CopyEntry& file : files) {
        if (const int code = SourceError(m_sourceFolder / file.source); code != 0) {
            m_sink.Show("Error number: " + std::to_string(code) + "\nCould not copy <" +
                            file.installed + "> to destination directory.\t\n",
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

void CInstaller::CreateDirectory() const {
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

void CInstaller::CopyToTarget(const char* sourceName, const char* installedName) const {
    std::error_code error;
    std::filesystem::copy_file(m_sourceFolder / sourceName, NativePath(m_directory) / installedName,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        m_sink.Show("Error number: " + std::to_string(error.value()) + "\nCould not copy <" +
                        installedName + "> to destination directory.\t\n",
                    kStyleError);
        throw SetupAborted{};
    }
}

void CInstaller::RecordDirectory() const {
    // The key shows its own message when it cannot be created or written.
    CRegistryKey key(m_sink);
    if (!key.Create(RegistryRoot::LocalMachine, kRegistryKeyPath) ||
        !key.WriteString("Application Directory", m_directory)) {
        throw SetupAborted{};
    }
}
