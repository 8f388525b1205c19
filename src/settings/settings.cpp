/*
 * Works out the window geometry, the output language and the one-time start-up message. The
 * language is kept as an index into two button languages. InitLanguages refills those from the
 * resource strings, so the same index can mean another language afterwards.
 */
#include "settings/settings.h"

#include <utility>

// A tenth of the width and a twentieth of the height stay free on each side: 1920 x 1080 gives
// 1536 x 972 at 192, 54.
CSettings::CSettings(int screenWidth, int screenHeight)
    : m_windowLeft(screenWidth / 10), m_windowTop(screenHeight / 20),
      m_windowWidth(screenWidth - 2 * (screenWidth / 10)),
      m_windowHeight(screenHeight - 2 * (screenHeight / 20)) {
}

void CSettings::SetWindowRect(int left, int top, int right, int bottom) {
    m_windowLeft = left;
    m_windowTop = top;
    m_windowWidth = right - left;
    m_windowHeight = bottom - top;
}

bool CSettings::SelectOutputLanguage(Language language) {
    for (int button = 0; button < 2; ++button) {
        if (m_buttonLanguage[button] == language) {
            if (button == m_languageButtonIndex) {
                // The first button with this language is already the selected one.
                return false;
            }
            m_languageButtonIndex = button;
            break;
        }
    }
    return true;
}

void CSettings::InitLanguages(const CStringSource& strings, CMessageSink& messages) {
    for (int button = 0; button < 2; ++button) {
        std::string name;
        m_buttonLanguage[button] = strings.LoadString(IDS_LANGUAGE_1 + button, name)
                                       ? LanguageFromName(name)
                                       : LanguageEnglish;
    }
    if (const std::optional<PendingMessage> message = TakePendingMessage()) {
        messages.Show(message->text, message->style);
    }
}

Language CSettings::LanguageFromName(const std::string& name) {
    return name == "Deutsch" || name == "German" ? LanguageGerman : LanguageEnglish;
}

std::optional<PendingMessage> CSettings::TakePendingMessage() {
    if (m_pendingMessage.empty()) {
        return std::nullopt;
    }
    // The exchange empties the stored text, which alone marks a message as pending, so a second
    // call returns nothing.
    PendingMessage message{std::exchange(m_pendingMessage, std::string()), m_pendingMessageStyle};
    return message;
}
