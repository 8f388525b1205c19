#include "setup/createdpaths.h"

#include <algorithm>
#include <system_error>

CCreatedPaths::~CCreatedPaths() {
    RemoveAll();
}

void CCreatedPaths::Add(const std::filesystem::path& path) {
    // Only what is surely not there: a path that cannot be looked at may well exist.
    const auto missing = [](const std::filesystem::path& p) {
        std::error_code error;
        return std::filesystem::symlink_status(p, error).type() ==
               std::filesystem::file_type::not_found;
    };
    std::vector<std::filesystem::path> made;
    for (std::filesystem::path p = path; !p.empty() && missing(p); p = p.parent_path()) {
        made.push_back(p);
    }
    // Outermost first, so that the removal in reverse empties each folder before it goes.
    m_paths.insert(m_paths.end(), made.rbegin(), made.rend());
}

void CCreatedPaths::Keep() {
    m_paths.clear();
}

void CCreatedPaths::RemoveAll() {
    std::reverse(m_paths.begin(), m_paths.end());
    for (const std::filesystem::path& path : m_paths) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    m_paths.clear();
}
