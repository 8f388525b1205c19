/*
 * Fills a triangular table of kinship coefficients, one animal after another with parents before
 * young, and sums each kept animal's kinship with the living on the way. Order() comes first: it
 * settles the sequence, the common power of 2 and the most animals held at once. Pass() then fills
 * the table in 64-bit or in big numbers, and gives the place of an animal that is not kept to a
 * later one once its last young is in. The getters find an animal through its place in m_slot,
 * which only kept animals still have at the end.
 */
#include "breeding/kinshiprows.h"

#include <algorithm>
#include <type_traits>

namespace {
// The numerators' widest exponent that leaves room for the sum of two in 64 bits.
constexpr unsigned long kMostSmallExponent = 62;

// The order of the two does not matter, as only half the square is stored: places 3 and 1 share
// cell 3 x 4 / 2 + 1 = 7.
std::size_t Cell(int first, int second) {
    const auto high = static_cast<std::size_t>(std::max(first, second));
    const auto low = static_cast<std::size_t>(std::min(first, second));
    return high * (high + 1) / 2 + low;
}

// (first + second) / 2, exact: each coefficient is a whole number over the common power of 2.
void Mean(std::uint64_t& out, std::uint64_t first, std::uint64_t second) {
    // The exponent is chosen so that the sum is even, and the shift loses nothing.
    out = (first + second) >> 1U;
}
void Mean(mpz_class& out, const mpz_class& first, const mpz_class& second) {
    // Adds and halves within the cell itself, which spares a temporary number for each pair.
    mpz_add(out.get_mpz_t(), first.get_mpz_t(), second.get_mpz_t());
    mpz_tdiv_q_2exp(out.get_mpz_t(), out.get_mpz_t(), 1);
}
void AddTo(mpz_class& sum, std::uint64_t value) {
    mpz_add_ui(sum.get_mpz_t(), sum.get_mpz_t(), static_cast<unsigned long>(value));
}
void AddTo(mpz_class& sum, const mpz_class& value) {
    sum += value;
}
mpz_class Big(std::uint64_t value) {
    return mpz_class(static_cast<unsigned long>(value));
}
const mpz_class& Big(const mpz_class& value) {
    return value;
}
template <typename Number> Number PowerOfTwo(unsigned long exponent) {
    if constexpr (std::is_same_v<Number, std::uint64_t>) {
        return std::uint64_t{1} << exponent;
    } else {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 2, exponent);
        return power;
    }
}
} // namespace

CKinshipRows::CKinshipRows(const Pedigree& pedigree, const std::vector<bool>& living,
                           const std::vector<bool>& kept, const std::atomic<bool>* stop)
    : m_slot(pedigree.size(), -1) {
    Order(pedigree, kept);
    // No coefficient exceeds 1, so at an exponent of 62 two of them add up to 2^63 at most. The
    // exponent is odd: 30 generations give 61 and stay in 64 bits, 31 give 63 and need big
    // numbers.
    if (m_exponent <= kMostSmallExponent) {
        Pass<std::uint64_t>(pedigree, living, kept, stop);
    } else {
        Pass<mpz_class>(pedigree, living, kept, stop);
    }
}

void CKinshipRows::Order(const Pedigree& pedigree, const std::vector<bool>& kept) {
    std::vector<bool> placed(pedigree.size(), false);
    std::vector<std::pair<int, int>> stack; // animal, parents looked at
    for (std::size_t start = 0; start < pedigree.size(); ++start) {
        // Only kept animals start a search, so one that is neither kept nor an ancestor of a kept
        // one gets no place at all.
        if (!kept[start] || placed[start]) {
            continue;
        }
        stack.push_back({static_cast<int>(start), 0});
        placed[start] = true;
        while (!stack.empty()) {
            auto& [animal, looked] = stack.back();
            const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(animal)];
            if (looked == 2) {
                m_order.push_back(animal);
                stack.pop_back();
                continue;
            }
            const int parent = looked++ == 0 ? record.sire : record.dam;
            if (parent >= 0 && !placed[static_cast<std::size_t>(parent)]) {
                // Marked when pushed, so that a parent shared by several young enters the order
                // once.
                placed[static_cast<std::size_t>(parent)] = true;
                stack.push_back({parent, 0});
            }
        }
    }
    // The deepest generation, and how many animals the table holds at most.
    std::vector<unsigned long> depth(pedigree.size(), 0);
    std::vector<int> young(pedigree.size(), 0);
    unsigned long deepest = 0;
    for (const int animal : m_order) {
        const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(animal)];
        for (const int parent : {record.sire, record.dam}) {
            if (parent >= 0) {
                const auto at = static_cast<std::size_t>(parent);
                depth[static_cast<std::size_t>(animal)] =
                    std::max(depth[static_cast<std::size_t>(animal)], depth[at] + 1);
                ++young[at];
            }
        }
        deepest = std::max(deepest, depth[static_cast<std::size_t>(animal)]);
    }
    // Each generation on either side of a pair halves once more, and a founder's 1/2 with itself
    // needs one more power. With one generation below the founders the exponent is 3: a founder
    // has 4/8 with itself and (4 + 0) / 2 = 2, that is 2/8, with its young.
    m_exponent = 2 * deepest + 1;
    std::size_t held = 0;
    // Plays through the taking and freeing of places just as Pass() does, the newcomer counted
    // before its parents go. The two must stay in step, or the table would be too small.
    for (const int animal : m_order) {
        m_peak = std::max(m_peak, ++held);
        const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(animal)];
        for (const int parent : {record.sire, record.dam}) {
            if (parent >= 0 && --young[static_cast<std::size_t>(parent)] == 0 &&
                !kept[static_cast<std::size_t>(parent)]) {
                --held;
            }
        }
    }
}

template <typename Number>
void CKinshipRows::Pass(const Pedigree& pedigree, const std::vector<bool>& living,
                        const std::vector<bool>& kept, const std::atomic<bool>* stop) {
    std::vector<Number>& table = m_table.emplace<std::vector<Number>>(m_peak * (m_peak + 1) / 2);
    // The sums are big numbers in both cases, as many 64-bit numerators together may not fit in 64
    // bits.
    m_sums.assign(m_peak, 0);
    std::vector<int> young(pedigree.size(), 0); // still to come, per parent
    for (const int animal : m_order) {
        const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(animal)];
        for (const int parent : {record.sire, record.dam}) {
            if (parent >= 0) {
                ++young[static_cast<std::size_t>(parent)];
            }
        }
    }
    const Number zero{};
    const Number whole = PowerOfTwo<Number>(m_exponent);
    std::vector<int> free;
    int unused = 0;
    std::vector<int> held;                 // places in the table taken
    std::vector<char> livingAt(m_peak, 0); // per place
    std::vector<char> keptAt(m_peak, 0);   // per place
    for (const int animal : m_order) {
        // The flag carries no other data, so relaxed order is enough. After a stop some animals
        // have no place yet, and the getters must not be called.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            m_stopped = true;
            return;
        }
        const auto index = static_cast<std::size_t>(animal);
        const PedigreeAnimal& record = pedigree[index];
        const int place = free.empty() ? unused++ : free.back();
        if (!free.empty()) {
            free.pop_back();
        }
        // A recorded parent still has its place here: it came earlier in the order and is held
        // until its last young is done.
        const int sire = record.sire < 0 ? -1 : m_slot[static_cast<std::size_t>(record.sire)];
        const int dam = record.dam < 0 ? -1 : m_slot[static_cast<std::size_t>(record.dam)];
        const auto of = [&](int parent, int other) -> const Number& {
            return parent < 0 ? zero : table[Cell(parent, other)];
        };
        const bool alive = living[index];
        const bool keep = kept[index];
        mpz_class& own = m_sums[static_cast<std::size_t>(place)];
        own = 0;
        for (const int other : held) {
            Number& cell = table[Cell(place, other)];
            Mean(cell, of(sire, other), of(dam, other));
            const auto at = static_cast<std::size_t>(other);
            // Whichever of two animals comes later adds the pair to both sums, each time only if
            // the partner is alive. This needs all living animals to be among the kept; one that
            // gave up its place would be missed by those that follow.
            if (keep && livingAt[at] != 0) {
                AddTo(own, cell);
            }
            if (alive && keptAt[at] != 0) {
                AddTo(m_sums[at], cell);
            }
        }
        Number& self = table[Cell(place, place)];
        // With itself an animal has (1 + its parents' kinship) / 2, where whole stands for 1; a
        // parent not recorded makes that kinship 0.
        Mean(self, whole, sire < 0 || dam < 0 ? zero : table[Cell(sire, dam)]);
        if (alive) {
            AddTo(own, self);
        }
        const auto at = static_cast<std::size_t>(place);
        livingAt[at] = alive ? 1 : 0;
        keptAt[at] = keep ? 1 : 0;
        held.push_back(place);
        m_slot[index] = place;
        // Parents are let go only now, as the row just filled was read from theirs. The freed
        // cells need no clearing: the next animal there writes its cell with each animal held
        // before it is read.
        for (const int parent : {record.sire, record.dam}) {
            if (parent < 0 || --young[static_cast<std::size_t>(parent)] != 0 ||
                kept[static_cast<std::size_t>(parent)]) {
                continue;
            }
            const int gone = m_slot[static_cast<std::size_t>(parent)];
            m_slot[static_cast<std::size_t>(parent)] = -1;
            held.erase(std::find(held.begin(), held.end(), gone));
            free.push_back(gone);
        }
    }
}

mpq_class CKinshipRows::Scaled(const mpz_class& numerator) const {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 2, m_exponent);
    // With an exponent of 3 a numerator of 2 becomes 2/8 and is reduced to 1/4.
    mpq_class value(numerator, power);
    value.canonicalize();
    return value;
}

mpq_class CKinshipRows::GetKinship(int first, int second) const {
    // Both animals must have been kept: a place of -1 would turn into a huge index.
    const std::size_t cell =
        Cell(m_slot[static_cast<std::size_t>(first)], m_slot[static_cast<std::size_t>(second)]);
    return std::visit([&](const auto& table) { return Scaled(Big(table[cell])); }, m_table);
}

mpq_class CKinshipRows::GetLivingSum(int animal) const {
    // The sum is by place too and may exceed 1, being a total over the living and not yet a mean.
    return Scaled(m_sums[static_cast<std::size_t>(m_slot[static_cast<std::size_t>(animal)])]);
}
