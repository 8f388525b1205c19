#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CMessageSink;
class QSettings;
class QVariant;

// The two scopes of the store: machine-wide (written by the installer) and per user.
enum class RegistryRoot {
    LocalMachine, // QSettings::SystemScope, the first folder of $XDG_CONFIG_DIRS
    CurrentUser,  // QSettings::UserScope, $XDG_CONFIG_HOME
};

// "Software\<organisation>\<application>[\<group>...]", as QSettings lays it out.
inline constexpr char kRegistryKeyPath[] = "Software\\Kestrane Software\\Velmora\\Version 2.2";

// What a value read last was taken for. The INI form keeps no types: a value that reads as a
// 32-bit integer counts as a DWORD, other text as a string, anything else as binary.
inline constexpr std::int32_t kRegistryTypeNone = -1;
inline constexpr std::int32_t kRegistryTypeString = 1;
inline constexpr std::int32_t kRegistryTypeBinary = 3;
inline constexpr std::int32_t kRegistryTypeDword = 4;

// The buffer a value is read into: a text and its terminating zero must fit, so the installer
// records no longer directory than the program can read.
inline constexpr std::size_t kRegistryDataSize = 1024;

inline constexpr std::uint32_t kRegistryCreatedNewKey = 1;
inline constexpr std::uint32_t kRegistryOpenedExistingKey = 2;

// One open key of the store plus the state of its last operation. Result codes are
// errno values: 2 for a missing scope, key or value, 13 for no access.
class CRegistryKey {
public:
    explicit CRegistryKey(CMessageSink& sink);
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates the key or opens it, with write access; the scope file exists afterwards.
    bool Create(RegistryRoot root, const std::string& subKey);
    // Opens the existing scope file for reading alone: a key its user may not write can still
    // be read.
    bool Open(RegistryRoot root, const std::string& subKey);
    // The variable changes only when the value exists and reads as a 32-bit integer.
    void ReadDword(const std::string& valueName, int& variable);
    void WriteDword(const std::string& valueName, int value);
    bool WriteString(const std::string& valueName, const std::string& text);
    void SetShowErrors(int showErrors) { m_showErrors = showErrors; }

    std::unique_ptr<QSettings> m_hKey;
    long m_lastError = 0;
    int m_failed = 0;
    std::uint32_t m_disposition = 0;
    int m_showErrors = 1;
    std::array<char, kRegistryDataSize> m_data{};
    std::int32_t m_type = kRegistryTypeNone;

private:
    void Write(const std::string& valueName, const QVariant& value);

    CMessageSink& m_sink;
};

// Reads a text value of an existing key (nothing is created). Returns 0 and sets value, or
// returns the result code of the open or the query and leaves value unchanged; with
// showErrors 1 the failure is also shown.
long ReadRegistryString(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                        std::string& value, int showErrors, CMessageSink& sink);

// Deletes the key with its values under the root, leaving the keys above it. Returns 0, also
// when the key does not exist, or the result code of the failed write.
long DeleteRegistryKey(RegistryRoot root, const std::string& subKey);
// The file that holds a scope, for messages.
std::string RegistryScopeFile(RegistryRoot root, const std::string& subKey);
