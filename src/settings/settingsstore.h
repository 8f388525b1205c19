#pragma once

#include <array>

class CMessageSink;
class CSettings;

// Makes the settings record persistent: building the store loads the record from the
// machine-wide and the per-user scope, destroying it saves the per-user preferences.
// The program builds it right after its CSettings, so it is torn down just before it.
class CSettingsStore {
public:
    CSettingsStore(CSettings& settings, CMessageSink& sink);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Reads the installation directory, then the per-user preferences; a failure leaves a
    // pending message in the record and shows nothing.
    static void Load(CSettings& settings, CMessageSink& sink);
    // Reads the installation directory alone, creating no folder and no file; false, with the
    // pending message, when there is no installation.
    static bool LoadInstallation(CSettings& settings, CMessageSink& sink);
    // Writes the per-user preferences while the record counts as installed; a failure is
    // shown once and leaves the stored preferences as they were.
    static void Save(const CSettings& settings, CMessageSink& sink);

    // The per-user values, in the order in which they are read and written.
    static constexpr std::array<const char*, 9> kValueNames{
        "Language button index", "Homozygous button 1", "Homozygous button 2",
        "Window Topleft X",      "Window Topleft Y",    "Window Size X",
        "Window Size Y",         "Chart Shown",         "Chart Width",
    };

private:
    CSettings& m_settings;
    CMessageSink& m_sink;
};
