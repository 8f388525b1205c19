#pragma once

#include "register/pedigree.h"

#include <gmpxx.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

// Kinship from the pedigree alone, exact, of the animals asked for (the kept ones) with each
// other, and summed over the living ones, by one pass over the pedigree with parents before
// their young. A table holds the kinship of the animals still needed: kept ones, and parents
// whose young are still to come; an animal no kept one descends from is never looked at. Every
// coefficient is a whole number over 2^(2 × the deepest generation + 1): the table holds such
// numerators in 64 bits where they fit, big numbers only for deeper pedigrees.
class CKinshipRows {
public:
    // living and kept: per animal of the pedigree; every living animal is kept. Stopped when
    // the flag is set, looked at before every animal.
    CKinshipRows(const Pedigree& pedigree, const std::vector<bool>& living,
                 const std::vector<bool>& kept, const std::atomic<bool>* stop = nullptr);

    bool IsStopped() const { return m_stopped; }
    // Of two kept animals.
    mpq_class GetKinship(int first, int second) const;
    // The sum of the kept animal's kinship with every living animal, itself included if alive.
    mpq_class GetLivingSum(int animal) const;
    // The most animals the table held at once.
    std::size_t GetPeakAnimals() const { return m_peak; }

private:
    template <typename Number>
    void Pass(const Pedigree& pedigree, const std::vector<bool>& living,
              const std::vector<bool>& kept, const std::atomic<bool>* stop);
    // The animals kept ones descend from, themselves included, parents before their young.
    void Order(const Pedigree& pedigree, const std::vector<bool>& kept);
    mpq_class Scaled(const mpz_class& numerator) const;

    std::vector<int> m_order;
    std::vector<int> m_slot;       // per animal, its place in the table while it is there, else -1
    std::vector<mpz_class> m_sums; // per place, of the kept animal there at the end
    std::size_t m_peak = 0;
    unsigned long m_exponent = 1;
    bool m_stopped = false;
    std::variant<std::vector<std::uint64_t>, std::vector<mpz_class>> m_table;
};
