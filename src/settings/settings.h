#pragma once

#include "settings/language.h"
#include "settings/messagesink.h"
#include "settings/stringsource.h"

#include <array>
#include <optional>
#include <string>

// Message-box looks of a pending start-up message.
inline constexpr int kStyleNone = 0;
inline constexpr int kStyleError = 16;   // MB_ICONSTOP
inline constexpr int kStyleWarning = 48; // MB_ICONEXCLAMATION

// Resource numbers of the names of the languages the two output-language buttons stand for.
inline constexpr int IDS_LANGUAGE_1 = 61454;
inline constexpr int IDS_LANGUAGE_2 = 61455;

// A message that loading the settings left for the user, with its message-box look.
struct PendingMessage {
    std::string text;
    int style = kStyleNone;
};

// The program's one settings record: per-user preferences, installation facts and the
// run-time switches of the main window. Persistence lives in the Qt layer.
class CSettings {
public:
    // The primary screen's size, taken once, fixes the default window geometry.
    CSettings(int screenWidth, int screenHeight);

    std::string GetApplicationDirectory() const { return m_applicationDirectory; }
    int IsInstalled() const { return m_installed; }
    void ClearInstalled() { m_installed = 0; }

    int GetHomozygousButton(int parent) const { return m_homozygousButton[parent]; }
    void SetHomozygousButton(int parent, int state) { m_homozygousButton[parent] = state; }

    int GetWindowLeft() const { return m_windowLeft; }
    int GetWindowTop() const { return m_windowTop; }
    int GetWindowWidth() const { return m_windowWidth; }
    int GetWindowHeight() const { return m_windowHeight; }
    void SetWindowRect(int left, int top, int right, int bottom);

    Language GetButtonLanguage(int button) const { return m_buttonLanguage[button]; }
    Language GetOutputLanguage() const { return m_buttonLanguage[m_languageButtonIndex]; }
    bool SelectOutputLanguage(Language language);

    // Once at start, after the resource set is chosen: the button languages from the set's
    // language names, then the pending message, if any, shown once.
    void InitLanguages(const CStringSource& strings, CMessageSink& messages);
    // Exact and case-sensitive; any name it does not know stands for English.
    static Language LanguageFromName(const std::string& name);
    // The pending message, cleared, so that it is shown at most once.
    std::optional<PendingMessage> TakePendingMessage();

    std::string m_applicationDirectory = ".";
    // The folder of the language's files below it in a packaged installation ("de", "en");
    // empty where they lie in the directory itself, as setup installs them.
    std::string m_languageFolder;
    int m_installed = 0;
    std::array<int, 2> m_homozygousButton{0, 0};
    std::array<Language, 2> m_buttonLanguage{LanguageGerman, LanguageEnglish};
    int m_languageButtonIndex = 0;
    int m_windowLeft = 0;
    int m_windowTop = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_chartShown = 0;  // View > Chart: the chart beside the listing
    int m_chartWidth = 0;  // the chart pane's width in pixels; 0 or less for the default
    int m_windowState = 0; // 0 normal, -1 minimized, 1 maximized
    int m_trackWindow = 0;
    std::string m_pendingMessage;
    int m_pendingMessageStyle = kStyleWarning;
};
