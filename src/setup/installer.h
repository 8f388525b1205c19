#pragma once

#include "setup/manifest.h"

#include <filesystem>
#include <string>
#include <vector>

class CCreatedPaths;
class CMessageSink;

// A file setup ships beside itself, and the name it gets in the installation directory.
struct CopyEntry {
    const char* source;
    const char* installed;
};

// The files of an installation in the order of copying, the program first. "Deutsch" and
// "English" add their texts (English also its resource file); any other text installs the
// program alone.
std::vector<CopyEntry> CopyList(const std::string& language);

// The reason the directory message gives when creating the directory failed with an errno code.
std::string DirectoryFailureReason(int code);

// The folder where programs are installed, the proposed target's parent; false, and the
// directory unchanged, when the system has none.
bool GetProgramFilesDir(std::string& directory);

// The installation after the dialog's OK: checks that the program can read the directory's
// name and that the sources are the files the build shipped, creates the directory, copies
// the files, checks the copies and records the directory machine-wide. Every failure shows its
// message, removes what this run made, then shows "Setup failed!\t", so that setup can be run
// again.
class CInstaller {
public:
    // sourceFolder holds the shipped files (the folder of setup itself).
    CInstaller(std::filesystem::path sourceFolder, CMessageSink& sink);

    // True when installed and the success message was shown. The directory is installed
    // and recorded absolute and clean.
    bool Install(const std::string& language, const std::string& directory);

private:
    void CheckDirectoryLength() const;
    void CheckSources(const std::vector<CopyEntry>& files);
    // Shows that the distribution's file is damaged, and why, and ends the steps.
    [[noreturn]] void ShowDamaged(const std::filesystem::path& file,
                                  const std::string& reason) const;
    void CheckCopies(const std::vector<CopyEntry>& files) const;
    void CreateDirectory(CCreatedPaths& made) const;
    void CopyToTarget(const char* sourceName, const char* installedName, CCreatedPaths& made) const;
    void RecordDirectory(CCreatedPaths& made) const;

    std::filesystem::path m_sourceFolder;
    CMessageSink& m_sink;
    std::string m_directory;
    CManifest m_manifest;
};
