// Starts a program and watches the X server from outside for the first dialog window with the
// given title to be mapped. Prints the milliseconds from exec to the map and the program's
// peak resident memory (VmHWM, kB) at that moment, then ends the program.
//   tamrik_mapwatch TITLE PROGRAM [ARGUMENTS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(60);

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Reads up to 1024 units of 32 bits, so 4096 bytes, of whatever type the property has, and returns
// the bytes unconverted. A property the window lacks still gives Success, but with null data,
// hence the second test.
std::optional<std::string> Utf8Property(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
}

bool IsDialog(Display* display, Window window) {
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, typeAtom, 0, 16, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    bool dialog = false;
    // Xlib hands out 32-bit items as an array of longs, also where long has 64 bits, so the data
    // can be read as Atoms. The property is a list of types, and a match at any place in it
    // counts.
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        dialog = dialog || atoms[i] == dialogAtom;
    }
    XFree(data);
    return dialog;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME. A window with neither leaves name
// empty, which compares unequal to any title.
bool IsWanted(Display* display, Window window, const std::string& title) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    std::optional<std::string> name = Utf8Property(display, window, netName);
    if (!name) {
        name = Utf8Property(display, window, XA_WM_NAME);
    }
    return name == title && IsDialog(display, window);
}

long PeakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            // stol skips the blanks after the colon and stops at the unit: "VmHWM:   51200 kB"
            // gives 51200.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

bool IsMapped(Display* display, Window window) {
    // A status of 0 means the attributes could not be read. IsViewable also requires every
    // ancestor to be mapped, not just the window itself.
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tamrik_mapwatch TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const std::unique_ptr<Display, DisplayCloser> owned(XOpenDisplay(nullptr));
    Display* const display = owned.get();
    if (display == nullptr) {
        std::fprintf(stderr, "tamrik_mapwatch: cannot open the display\n");
        return 1;
    }
    // Top-level windows are children of the root without a window manager: their creation
    // and mapping are reported here, their title changes on the windows themselves.
    const Window root = DefaultRootWindow(display);
    // Selected and synchronised before the fork, so that the server already reports new windows
    // when the program creates its first one.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // Taken before the fork, so the cost of fork and exec is part of the measured time.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // execvp returns only on failure. _exit then ends the child without running the exit
        // handlers or flushing the stdio buffers it shares in copy with the parent; the parent
        // notices the end through waitpid below.
        execvp(argv[2], argv + 2);
        std::perror("tamrik_mapwatch: exec");
        _exit(127);
    }

    std::optional<Clock::time_point> mapped;
    const int fd = ConnectionNumber(display);
    while (!mapped && Clock::now() - start < kTimeout) {
        // Events may already sit in Xlib's own queue, where poll on the socket would not see them,
        // so the wait comes only when XPending finds none. It lasts at most 100 ms, so that the
        // program's end and the timeout are noticed without any event.
        if (XPending(display) == 0) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "tamrik_mapwatch: %s ended before its dialog\n", argv[2]);
                return 1;
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // A program may set its title or window type only after mapping the window; these
            // changes are reported only to those who select them on the window itself.
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
        } else if (event.type == MapNotify) {
            if (IsWanted(display, event.xmap.window, title)) {
                mapped = Clock::now();
            }
        } else if (event.type == PropertyNotify) {
            // Properties set before the map are left to MapNotify. When they complete a window
            // that is already visible, the time taken is that of the change.
            if (IsMapped(display, event.xproperty.window) &&
                IsWanted(display, event.xproperty.window, title)) {
                mapped = Clock::now();
            }
        }
    }
    // Read while the program still runs: once it has ended, its status no longer lists its memory.
    const long peak = mapped ? PeakResidentKilobytes(pid) : -1;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!mapped) {
        std::fprintf(stderr, "tamrik_mapwatch: no dialog \"%s\" within 60 s\n", title.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::printf("%.1f %ld\n", ms, peak);
    return 0;
}
