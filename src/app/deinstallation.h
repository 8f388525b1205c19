#pragma once

#include "settings/registrykey.h"

#include <functional>
#include <string>

class CMessageSink;
class CSettings;
class CStringSource;

inline constexpr int IDS_DEINSTALL_QUESTION = 61456;
inline constexpr int IDS_DEINSTALL_DONE = 61457;

// The Deinstallation command: after the user's Yes, deletes the per-user and the machine-wide
// key, so that nothing is written at exit, and says which folder to delete by hand. A
// deletion that fails is reported with its error number and scope instead of the success.
class CDeinstallation {
public:
    using Question = std::function<bool(const std::string& text)>;
    using KeyDeleter = std::function<long(RegistryRoot root)>;

    CDeinstallation(CSettings& settings, const CStringSource& strings, CMessageSink& messages,
                    Question askYesNo, KeyDeleter deleteKey = DeleteKey);

    // True when the keys are gone (or their deletion was tried) and the program is to end.
    bool Run();

    static long DeleteKey(RegistryRoot root) { return DeleteRegistryKey(root, kRegistryKeyPath); }

private:
    CSettings& m_settings;
    const CStringSource& m_strings;
    CMessageSink& m_messages;
    Question m_askYesNo;
    KeyDeleter m_deleteKey;
};
