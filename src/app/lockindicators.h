#pragma once

#include <memory>

enum class LockKey { Caps, Num, Scroll };

// Whether a lock key is on. Qt cannot tell; the display server can.
class CLockIndicators {
public:
    virtual ~CLockIndicators() = default;
    virtual bool IsOn(LockKey key) const = 0;

    // The X11 keyboard's indicators where the program runs on X11; elsewhere every lock
    // reads as off, so that the panes stay empty.
    static std::unique_ptr<CLockIndicators> ForThisDisplay();
};
