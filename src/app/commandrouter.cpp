#include "app/commandrouter.h"

#include <utility>

void CCommandRouter::Add(int command, Handler handler) {
    m_handlers.try_emplace(command, std::move(handler));
}

bool CCommandRouter::Execute(int command) const {
    const auto it = m_handlers.find(command);
    if (it == m_handlers.end()) {
        return false;
    }
    // A copy: the handler may change the table (or end the program) while it runs.
    const Handler handler = it->second;
    handler();
    return true;
}
