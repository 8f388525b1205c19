#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <vector>

// Exact non-negative weights over every combination of states of some variables (animals),
// the variables in rising order, the last one varying fastest.
class CPotentialTable {
public:
    CPotentialTable() = default;
    // Every weight is value.
    CPotentialTable(std::vector<int> variables, std::vector<int> sizes, unsigned long value);
    // A copy's entries of 0 take no limbs, as most entries of a clique's weights are 0.
    CPotentialTable(const CPotentialTable& other);
    CPotentialTable& operator=(const CPotentialTable& other);
    CPotentialTable(CPotentialTable&& other) noexcept = default;
    CPotentialTable& operator=(CPotentialTable&& other) noexcept = default;
    ~CPotentialTable() = default;

    const std::vector<int>& GetVariables() const { return m_variables; }
    const std::vector<int>& GetSizes() const { return m_sizes; }
    std::size_t GetEntryCount() const { return m_entries.size(); }
    const mpz_class& Get(std::size_t entry) const { return m_entries[entry]; }
    mpz_class& At(std::size_t entry) { return m_entries[entry]; }
    // The state of a variable of the table in an entry.
    int GetStateOf(std::size_t entry, int variable) const;

    // Multiplies each weight by the weight of other (whose variables are among these) at the
    // same states.
    void MultiplyBy(const CPotentialTable& other);
    // Divides each weight by the weight of other at the same states, which divides it; a 0
    // of other leaves 0.
    void DivideExactlyBy(const CPotentialTable& other);
    // The sums of the weights over the variables not kept (kept: some of these, in order).
    CPotentialTable SumOnto(const std::vector<int>& kept) const;
    // The sums onto kept of the products of the tables' weights at the same states, over the
    // variables of them all (kept: some of those, in rising order); the product is never
    // made as a table of its own.
    static CPotentialTable SumOfProduct(const std::vector<const CPotentialTable*>& tables,
                                        const std::vector<int>& kept);
    // This table over one more variable, the same at each of its states.
    CPotentialTable Extended(int variable, int size) const;
    mpz_class Total() const;
    // The limbs of all its numbers together: what the table holds beyond its entries.
    std::size_t GetLimbCount() const {
        std::size_t limbs = 0;
        for (const mpz_class& entry : m_entries) {
            limbs += mpz_size(entry.get_mpz_t());
        }
        return limbs;
    }
    // Divides every weight by their greatest common divisor: only ratios matter.
    void Reduce();
    // Every weight above 0 becomes 1: only whether a combination can be matters.
    void Clamp();

private:
    // For every entry of this table, the entry of other at the same states.
    std::vector<std::uint32_t> EntriesOf(const CPotentialTable& other) const;

    std::vector<int> m_variables;
    std::vector<int> m_sizes;
    std::vector<std::size_t> m_strides;
    std::vector<mpz_class> m_entries;
};
