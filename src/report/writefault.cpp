/*
 * Keeps the one fault in force in a global pointer, set and cleared by the object's lifetime;
 * without one, writes pass unchanged.
 */
#include "report/writefault.h"

#include <algorithm>

namespace {
// The fault in force; only tests make one, and one at a time.
const CWriteFault* g_fault = nullptr;
} // namespace

CWriteFault::CWriteFault(int errorNumber, std::size_t bytesBefore)
    : m_errorNumber(errorNumber), m_bytesBefore(bytesBefore) {
    g_fault = this;
}

CWriteFault::~CWriteFault() {
    g_fault = nullptr;
}

int CWriteFault::Limit(std::size_t written, std::size_t& size) {
    if (g_fault == nullptr) {
        return 0;
    }
    if (written >= g_fault->m_bytesBefore) {
        size = 0;
        return g_fault->m_errorNumber;
    }
    size = std::min(size, g_fault->m_bytesBefore - written);
    return 0;
}

// Plays a short write and its follow-up: with 100 bytes and a limit of 40, the first call allows
// 40 and the second returns the errno.
int CWriteFault::Whole(std::size_t size) {
    std::size_t first = size;
    if (const int fault = Limit(0, first)) {
        return fault;
    }
    std::size_t rest = size - first;
    return rest == 0 ? 0 : Limit(first, rest);
}
