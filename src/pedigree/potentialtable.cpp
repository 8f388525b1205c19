/*
 * Does exact arithmetic on tables of big integers indexed by combinations of variable states. An
 * entry's index is the sum of each variable's state times its stride, and combining tables relies
 * on each listing its variables in rising order. EntriesOf maps this table's entries to those of a
 * table over some of its variables; MultiplyBy, DivideExactlyBy and SumOnto go through it.
 * SumOfProduct instead walks several tables at once with running offsets, so it needs no table
 * over all the variables.
 */
#include "pedigree/potentialtable.h"

#include <algorithm>

CPotentialTable::CPotentialTable(std::vector<int> variables, std::vector<int> sizes,
                                 unsigned long value)
    : m_variables(std::move(variables)), m_sizes(std::move(sizes)), m_strides(m_variables.size()) {
    std::size_t count = 1;
    // Strides grow from the last variable: sizes 2, 3, 4 give strides 12, 4, 1 and 24 entries.
    // With no variables the count stays 1, a table of one number.
    for (std::size_t i = m_sizes.size(); i-- > 0;) {
        m_strides[i] = count;
        count *= static_cast<std::size_t>(m_sizes[i]);
    }
    // A 0 is left without limbs: most tables of sums are filled in by additions, which
    // allocate each entry once at its size.
    m_entries.resize(count);
    if (value != 0) {
        for (mpz_class& entry : m_entries) {
            entry = value;
        }
    }
}

CPotentialTable::CPotentialTable(const CPotentialTable& other)
    : m_variables(other.m_variables), m_sizes(other.m_sizes), m_strides(other.m_strides),
      m_entries(other.m_entries.size()) {
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (other.m_entries[entry] != 0) {
            m_entries[entry] = other.m_entries[entry];
        }
    }
}

CPotentialTable& CPotentialTable::operator=(const CPotentialTable& other) {
    // The copy is built in full before the move takes it over, so a copy that throws leaves this
    // table as it was.
    if (this != &other) {
        *this = CPotentialTable(other);
    }
    return *this;
}

int CPotentialTable::GetStateOf(std::size_t entry, int variable) const {
    const std::size_t at = static_cast<std::size_t>(
        std::lower_bound(m_variables.begin(), m_variables.end(), variable) - m_variables.begin());
    // The variable must be one of the table's. With sizes 2, 3, 4, entry 17 is 1 * 12 + 1 * 4 + 1,
    // and the middle state comes out as 17 / 4 % 3 = 1.
    return static_cast<int>(entry / m_strides[at] % static_cast<std::size_t>(m_sizes[at]));
}

std::vector<std::uint32_t> CPotentialTable::EntriesOf(const CPotentialTable& other) const {
    // The stride in other of each of these variables, 0 where other lacks it.
    std::vector<std::size_t> strides(m_variables.size(), 0);
    // Both lists rise, so one pass matches them, given that other's variables are all among these.
    // States of a variable with stride 0 map to the same entry of other: sizes 2 and 3 with other
    // over the second variable give 0, 1, 2, 0, 1, 2.
    for (std::size_t i = 0, j = 0; i < m_variables.size() && j < other.m_variables.size(); ++i) {
        if (m_variables[i] == other.m_variables[j]) {
            strides[i] = other.m_strides[j++];
        }
    }
    std::vector<std::uint32_t> entries(m_entries.size());
    std::vector<int> states(m_variables.size(), 0);
    std::size_t at = 0;
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        entries[entry] = static_cast<std::uint32_t>(at);
        // The next combination, the last variable fastest.
        for (std::size_t i = m_variables.size(); i-- > 0;) {
            at += strides[i];
            if (++states[i] < m_sizes[i]) {
                break;
            }
            // The stride was added once for each state, so taking it all back returns this
            // variable to state 0 before the carry moves to the variable on its left.
            at -= strides[i] * static_cast<std::size_t>(m_sizes[i]);
            states[i] = 0;
        }
    }
    return entries;
}

void CPotentialTable::MultiplyBy(const CPotentialTable& other) {
    const std::vector<std::uint32_t> entries = EntriesOf(other);
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (m_entries[entry] != 0) {
            m_entries[entry] *= other.m_entries[entries[entry]];
        }
    }
}

void CPotentialTable::DivideExactlyBy(const CPotentialTable& other) {
    const std::vector<std::uint32_t> entries = EntriesOf(other);
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        const mpz_class& divisor = other.m_entries[entries[entry]];
        // Tested first because mpz_divexact does not allow a divisor of 0. For other divisors its
        // result is right only when the division leaves no remainder.
        if (divisor == 0) {
            m_entries[entry] = 0;
        } else if (m_entries[entry] != 0) {
            mpz_divexact(m_entries[entry].get_mpz_t(), m_entries[entry].get_mpz_t(),
                         divisor.get_mpz_t());
        }
    }
}

CPotentialTable CPotentialTable::SumOnto(const std::vector<int>& kept) const {
    std::vector<int> sizes;
    for (const int variable : kept) {
        sizes.push_back(m_sizes[static_cast<std::size_t>(
            std::lower_bound(m_variables.begin(), m_variables.end(), variable) -
            m_variables.begin())]);
    }
    CPotentialTable sums(kept, std::move(sizes), 0);
    // Entries that differ only in variables left out map to the same sum. An empty kept gives one
    // entry, the total.
    const std::vector<std::uint32_t> entries = EntriesOf(sums);
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (m_entries[entry] != 0) {
            sums.m_entries[entries[entry]] += m_entries[entry];
        }
    }
    return sums;
}

CPotentialTable CPotentialTable::SumOfProduct(const std::vector<const CPotentialTable*>& tables,
                                              const std::vector<int>& kept) {
    std::vector<int> variables;
    std::vector<int> sizes;
    for (const CPotentialTable* table : tables) {
        for (std::size_t i = 0; i < table->m_variables.size(); ++i) {
            const auto at =
                std::lower_bound(variables.begin(), variables.end(), table->m_variables[i]);
            if (at == variables.end() || *at != table->m_variables[i]) {
                // The size goes in first, since inserting into variables invalidates at.
                sizes.insert(sizes.begin() + (at - variables.begin()), table->m_sizes[i]);
                variables.insert(at, table->m_variables[i]);
            }
        }
    }
    std::vector<int> keptSizes;
    for (const int variable : kept) {
        keptSizes.push_back(sizes[static_cast<std::size_t>(
            std::lower_bound(variables.begin(), variables.end(), variable) - variables.begin())]);
    }
    CPotentialTable sums(kept, std::move(keptSizes), 0);
    if (tables.empty()) {
        return sums;
    }
    // The first table's entries are walked in its order, each of the others' variables'
    // combinations within an entry above 0: most of a clique's entries are 0.
    std::vector<const CPotentialTable*> all = tables;
    // The result is treated as one more table, in the last column, so the offsets that find the
    // factors' entries also find the sum to add to.
    all.push_back(&sums);
    const std::size_t count = all.size();
    const CPotentialTable& first = *tables.front();
    // Per variable of them all, its stride in each table, 0 where the table lacks it.
    std::vector<std::size_t> strides(variables.size() * count, 0);
    for (std::size_t t = 0; t < count; ++t) {
        for (std::size_t i = 0, j = 0; i < variables.size() && j < all[t]->m_variables.size();
             ++i) {
            if (variables[i] == all[t]->m_variables[j]) {
                strides[i * count + t] = all[t]->m_strides[j++];
            }
        }
    }
    std::vector<std::size_t> own; // the first table's variables among them all, in order
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        (std::binary_search(first.m_variables.begin(), first.m_variables.end(), variables[i])
             ? own
             : rest)
            .push_back(i);
    }
    // Per combination of the rest, its offset in each table.
    std::vector<std::size_t> offsets(count, 0);
    {
        std::vector<int> states(rest.size(), 0);
        std::vector<std::size_t> at(count, 0);
        for (bool more = true; more;) {
            offsets.insert(offsets.end(), at.begin(), at.end());
            // The states count up like an odometer, and more stays false once every position has
            // wrapped. With no rest variables the loop still records one combination, whose
            // offsets are all 0.
            more = false;
            for (std::size_t r = rest.size(); r-- > 0 && !more;) {
                const std::size_t i = rest[r];
                for (std::size_t t = 0; t < count; ++t) {
                    at[t] += strides[i * count + t];
                }
                more = ++states[r] < sizes[i];
                if (!more) {
                    for (std::size_t t = 0; t < count; ++t) {
                        at[t] -= strides[i * count + t] * static_cast<std::size_t>(sizes[i]);
                    }
                    states[r] = 0;
                }
            }
        }
        // The list began with one placeholder row of zeros; once it is gone, row k belongs to
        // combination k. A rest of one variable with 3 states leaves 3 rows.
        offsets.erase(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(count));
    }
    const std::size_t combinations = offsets.size() / count;
    const std::size_t factors = tables.size();
    std::vector<std::size_t> base(count, 0);
    std::vector<int> states(own.size(), 0);
    mpz_class product;
    for (std::size_t entry = 0; entry < first.m_entries.size(); ++entry) {
        const mpz_class& weight = first.m_entries[entry];
        if (weight != 0) {
            for (std::size_t k = 0; k < combinations; ++k) {
                const std::size_t* offset = &offsets[k * count];
                bool zero = false;
                // Looking for a 0 before multiplying saves the big products and leaves the sum
                // untouched. base covers the first table's variables and offset the rest, so
                // together they give the entry.
                for (std::size_t t = 1; t < factors && !zero; ++t) {
                    zero = tables[t]->m_entries[base[t] + offset[t]] == 0;
                }
                if (zero) {
                    continue;
                }
                mpz_class& sum = sums.m_entries[base[factors] + offset[factors]];
                // With a single table the last factor below would be the first table again, and
                // its weight would be squared.
                if (factors == 1) {
                    sum += weight;
                    continue;
                }
                const mpz_class* factor = &weight;
                // Multiplies all but the last factor; mpz_addmul then does the last product and
                // the addition in one step. Weights 2, 3, 5 make product 6 and add 6 * 5 = 30.
                // With two tables the loop does not run.
                for (std::size_t t = 1; t + 1 < factors; ++t) {
                    product = *factor * tables[t]->m_entries[base[t] + offset[t]];
                    factor = &product;
                }
                const std::size_t last = factors - 1;
                mpz_addmul(sum.get_mpz_t(), factor->get_mpz_t(),
                           tables[last]->m_entries[base[last] + offset[last]].get_mpz_t());
            }
        }
        // The first table's next entry, its last variable fastest.
        for (std::size_t o = own.size(); o-- > 0;) {
            const std::size_t i = own[o];
            for (std::size_t t = 0; t < count; ++t) {
                base[t] += strides[i * count + t];
            }
            if (++states[o] < sizes[i]) {
                break;
            }
            for (std::size_t t = 0; t < count; ++t) {
                base[t] -= strides[i * count + t] * static_cast<std::size_t>(sizes[i]);
            }
            states[o] = 0;
        }
    }
    return sums;
}

CPotentialTable CPotentialTable::Extended(int variable, int size) const {
    std::vector<int> variables = m_variables;
    std::vector<int> sizes = m_sizes;
    const auto at = std::lower_bound(variables.begin(), variables.end(), variable);
    sizes.insert(sizes.begin() + (at - variables.begin()), size);
    variables.insert(at, variable);
    // The new variable, which must not be in the table yet, has stride 0 in this table, so each
    // weight is repeated at all its states.
    CPotentialTable extended(std::move(variables), std::move(sizes), 1);
    extended.MultiplyBy(*this);
    return extended;
}

mpz_class CPotentialTable::Total() const {
    mpz_class total = 0;
    for (const mpz_class& entry : m_entries) {
        total += entry;
    }
    return total;
}

void CPotentialTable::Reduce() {
    mpz_class divisor = 0;
    for (const mpz_class& entry : m_entries) {
        if (entry != 0) {
            // The gcd of 0 and x is x, so the first weight above 0 sets the divisor: 12, 0, 18
            // give 12, then 6, and end as 2, 0, 3. A table of zeros keeps divisor 0 and is not
            // divided.
            mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), entry.get_mpz_t());
            if (divisor == 1) {
                return;
            }
        }
    }
    if (divisor > 1) {
        for (mpz_class& entry : m_entries) {
            mpz_divexact(entry.get_mpz_t(), entry.get_mpz_t(), divisor.get_mpz_t());
        }
    }
}

void CPotentialTable::Clamp() {
    for (mpz_class& entry : m_entries) {
        if (entry != 0) {
            entry = 1;
        }
    }
}
