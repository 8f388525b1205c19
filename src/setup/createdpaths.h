#pragma once

#include <filesystem>
#include <vector>

// What one installation has made, removed again, the latest first, unless it is kept: a half
// installation would block every retry, since setup never installs into an existing directory.
class CCreatedPaths {
public:
    CCreatedPaths() = default;
    ~CCreatedPaths();
    CCreatedPaths(const CCreatedPaths&) = delete;
    CCreatedPaths& operator=(const CCreatedPaths&) = delete;

    // Notes a path about to be made, with every folder above it that does not exist yet;
    // nothing that exists now is noted.
    void Add(const std::filesystem::path& path);
    // The installation is complete: nothing is removed.
    void Keep();
    // Removes what was noted and exists, a folder only when it is empty.
    void RemoveAll();

private:
    std::vector<std::filesystem::path> m_paths;
};
