#pragma once

#include "report/atomicfile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The single store of output lines between every text producer and every consumer.
// Lines are UTF-8 here and never empty: a blank line is " ". They are kept end to end in one
// buffer with the offset where each ends, so that a wrapped text of millions of lines costs
// little more than its characters.
class CListing {
public:
    CListing();

    void Clear();
    void AddLine(std::string_view text);
    void AddBlankLines(int count);
    // A line written in place: room bytes at the returned start, of which the line takes
    // those up to end. Nothing else may be added in between. Inline: the report and the
    // colour list write most of their lines so.
    char* BeginLine(std::size_t room) {
        if (m_capacity - m_size < room) {
            Reserve(room);
        }
        return m_text.get() + m_size;
    }
    void EndLine(const char* end) {
        const auto size = static_cast<std::size_t>(end - (m_text.get() + m_size));
        if (size == 0) {
            AddLine(" ");
            return;
        }
        m_size += size;
        m_ends.push_back(m_size);
    }
    // Count lines written in place, each by write(index, out), which writes at most room bytes
    // at out and returns the end; none may be empty. Their ends are filed a block of lines at a
    // time, so that no line waits for the bookkeeping of the one before.
    template <typename Write> void AddLines(std::size_t count, std::size_t room, Write write) {
        std::array<std::size_t, 64> ends;
        for (std::size_t at = 0; at < count; at += ends.size()) {
            const std::size_t block = std::min(ends.size(), count - at);
            char* const start = BeginLine(room * block);
            char* out = start;
            for (std::size_t i = 0; i < block; ++i) {
                out = write(at + i, out);
                ends[i] = static_cast<std::size_t>(out - start);
            }
            for (std::size_t i = 0; i < block; ++i) {
                m_ends.push_back(m_size + ends[i]);
            }
            m_size += ends[block - 1];
        }
    }
    int GetLineCount() const { return static_cast<int>(m_ends.size()); }
    // Valid until the next AddLine or Clear.
    std::string_view GetLine(int index) const;

    // How a listing is saved. The program's own listings are Windows-1252 alone; those that
    // hold names of any script (a colony's ids) are too where it holds all their characters,
    // and otherwise UTF-8 after a byte-order mark, so that no character is lost. A listing
    // that begins with "ï»¿" is UTF-8 in either form, as its Windows-1252 bytes would be read
    // as the mark.
    enum class Form { Windows1252, AnyScript };

    // The saved form: every line followed by CR LF, nothing else. The result is how many
    // characters had no Windows-1252 form and were written as "?".
    int WriteTo(std::ostream& out, Form form = Form::Windows1252) const;
    // Replaces the file with the saved form, whole or not at all. False with a message when
    // it failed; true with a warning in message when characters had to be replaced.
    bool Save(const std::filesystem::path& path, std::string& message) const;
    // The same, with the errno-style code of a failure in errorNumber, in the form given and
    // onto the targets given.
    bool Save(const std::filesystem::path& path, std::string& message, int& errorNumber,
              Form form = Form::Windows1252,
              CAtomicFile::Target target = CAtomicFile::Target::File) const;

private:
    // Room for at least more bytes after the text, growing geometrically; the buffer it
    // replaced, if any.
    std::unique_ptr<char[]> Reserve(std::size_t more);
    std::string_view Text() const { return {m_text.get(), m_size}; }
    // Whether every character has a Windows-1252 form.
    bool FitsWindows1252() const;

    // The text of every line, end to end; uninitialised beyond m_size, so that a line
    // written in place costs no filling first.
    std::unique_ptr<char[]> m_text;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    // A deque grows without copying what it holds, so adding lines never needs twice the
    // memory of the offsets.
    std::deque<std::size_t> m_ends;
};
