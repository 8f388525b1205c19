#pragma once

#include <cstddef>

// The seam through which a test makes saving fail as a full disk would: while one of these
// lives, the writes of every save of the process fail with errorNumber once bytesBefore
// bytes of that save's file are written (a short write first, as a real disk gives). With
// errorNumber 0 the bytes after those are lost without a word, as a failing device may.
class CWriteFault {
public:
    CWriteFault(int errorNumber, std::size_t bytesBefore);
    ~CWriteFault();
    CWriteFault(const CWriteFault&) = delete;
    CWriteFault& operator=(const CWriteFault&) = delete;

    // For the save: with written bytes of its file written, whether a write of size bytes
    // may go on; size is cut to what may still be written, and the errno when nothing may
    // (size 0 and no errno: the write is lost).
    static int Limit(std::size_t written, std::size_t& size);
    // For a save of size bytes that a library writes in one go: the errno it is to fail with,
    // 0 when all of it may be written.
    static int Whole(std::size_t size);

private:
    int m_errorNumber;
    std::size_t m_bytesBefore;
};
