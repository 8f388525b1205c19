#include "settings/settings.h"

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
                return false;
            }
            m_languageButtonIndex = button;
            break;
        }
    }
    return true;
}
