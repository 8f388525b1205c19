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
        return g_fault->m_errorNumber;
    }
    size = std::min(size, g_fault->m_bytesBefore - written);
    return 0;
}
