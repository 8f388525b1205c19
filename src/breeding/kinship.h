#pragma once

#include "register/pedigree.h"

#include <gmpxx.h>

#include <map>
#include <utility>
#include <vector>

// Kinship coefficients from the pedigree alone, exact: the chance that an allele drawn from
// each of two animals is the same copy by descent. A parent not recorded is unrelated to
// everyone. The coefficient of inbreeding of a young is its parents' kinship. Worked out with
// a stack of its own, not by recursion, and kept for later pairs.
class CKinship {
public:
    explicit CKinship(const Pedigree& pedigree);

    mpq_class GetKinship(int first, int second);

private:
    using Key = std::pair<int, int>;
    // The pairs whose kinship this one is made of, a negative animal for one not recorded.
    std::vector<Key> PartsOf(const Key& key) const;
    Key Ordered(int first, int second) const;

    const Pedigree& m_pedigree;
    std::vector<int> m_rank; // parents before their young
    std::map<Key, mpq_class> m_known;
};
