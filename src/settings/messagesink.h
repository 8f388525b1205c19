#pragma once

#include <string>

// Where the program's messages go: the program shows them in a message box titled
// "Velmora", the command line prints them, tests capture them.
class CMessageSink {
public:
    virtual ~CMessageSink() = default;

    // The UTF-8 text with its look: kStyleError, kStyleWarning or kStyleNone (settings.h).
    virtual void Show(const std::string& text, int style) = 0;
};
