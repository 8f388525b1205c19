#pragma once

#include "settings/messagesink.h"

// Messages of the program on standard error, each on one line after "tamrik-cli: ".
class CStderrSink : public CMessageSink {
public:
    void Show(const std::string& text, int style) override;
};
