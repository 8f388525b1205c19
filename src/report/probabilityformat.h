#pragma once

#include <string>

// Fixed-point text of an exact fraction count / denominator (count >= 0), as "%.Nf" would
// print it if it rounded an exact half away from zero: 32 / 1024 gives "0.0313". printf
// rounds such halves to even, so the text is built from the integers instead.
class CProbabilityFormat {
public:
    CProbabilityFormat(int denominator, int decimals);

    std::string Format(int count) const;
    void Append(std::string& text, int count) const;

private:
    long long m_denominator;
    std::size_t m_decimals;
    long long m_scale; // 10 to the power of m_decimals
};
