#pragma once

#include <functional>
#include <map>

// Commands by number, handled by the first of the program's layers that takes them: the
// application, then the document, the view and the frame, in the order they register.
class CCommandRouter {
public:
    using Handler = std::function<void()>;

    // A command that an earlier layer already handles keeps its handler.
    void Add(int command, Handler handler);
    // Runs the command's handler; false for a command nobody handles (it does nothing).
    bool Execute(int command) const;

private:
    std::map<int, Handler> m_handlers;
};
