#pragma once

#include "settings/messagesink.h"
#include "settings/settings.h"

#include <string>

class QWidget;

// The program's message boxes: caption "Velmora", plain text, the icon of a message-box
// look (kStyleError, kStyleWarning, kStyleNone), modal over the parent given.
class CMessageBox final : public CMessageSink {
public:
    static constexpr const char* kCaption = "Velmora";

    explicit CMessageBox(QWidget* parent) : m_parent(parent) {}

    // Shows the UTF-8 text with an OK button and waits until it is closed.
    void Show(const std::string& text, int style) override;
    // A question with Yes and No; true only for Yes (Escape and the close box answer No).
    bool AskYesNo(const std::string& text, int style = kStyleNone) const;

private:
    QWidget* m_parent;
};
