/*
 * Tells whether a lock key's indicator is lit, by asking the X server through Xkb. ForThisDisplay
 * picks the X11 reader when Qt runs on an X display, and otherwise one that reports every lock as
 * off.
 */
#include "app/lockindicators.h"

#include <QGuiApplication>

#include <array>

// Xlib's macros (None, Bool, KeyPress...) clash with Qt's names: include it after Qt.
#include <X11/XKBlib.h>

namespace {
class CX11LockIndicators final : public CLockIndicators {
public:
    explicit CX11LockIndicators(Display* display) : m_display(display) {
        // IsOn uses the LockKey value as an index, so this order must match the enumeration's.
        const std::array<const char*, 3> names{"Caps Lock", "Num Lock", "Scroll Lock"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            m_atoms[i] = XInternAtom(m_display, names[i], False);
        }
    }

    bool IsOn(LockKey key) const override {
        const Atom atom = m_atoms[static_cast<std::size_t>(key)];
        int state = False;
        // An indicator the keyboard does not have counts as off.
        if (atom == 0 ||
            !XkbGetNamedIndicator(m_display, atom, nullptr, &state, nullptr, nullptr)) {
            return false;
        }
        return state != False;
    }

private:
    Display* m_display;
    std::array<Atom, 3> m_atoms{};
};

class CNoLockIndicators final : public CLockIndicators {
public:
    bool IsOn(LockKey) const override { return false; }
};
} // namespace

std::unique_ptr<CLockIndicators> CLockIndicators::ForThisDisplay() {
    // Without an application object, or on another platform, this is null, so call it once the
    // application exists.
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 != nullptr && x11->display() != nullptr) {
        return std::make_unique<CX11LockIndicators>(x11->display());
    }
    return std::make_unique<CNoLockIndicators>();
}
