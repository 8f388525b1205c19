/*
 * Works out kinship pair by pair, on demand, by replacing the later animal of a pair with its
 * parents until known pairs are reached. The constructor ranks the animals so that parents come
 * before their young, and that rank decides which animal may be replaced. Results stay in m_known
 * for later calls. The pedigree is held by reference and must outlive the object, and no animal in
 * it may be its own ancestor.
 */
#include "breeding/kinship.h"

#include <algorithm>

CKinship::CKinship(const Pedigree& pedigree) : m_pedigree(pedigree), m_rank(pedigree.size(), -1) {
    // Ranks by depth-first order from each animal up through its parents, iteratively.
    int next = 0;
    std::vector<std::pair<int, int>> stack; // animal, parents looked at
    for (std::size_t start = 0; start < pedigree.size(); ++start) {
        if (m_rank[start] >= 0) {
            continue;
        }
        stack.push_back({static_cast<int>(start), 0});
        while (!stack.empty()) {
            auto& [animal, looked] = stack.back();
            const int parent = looked == 0   ? pedigree[animal].sire
                               : looked == 1 ? pedigree[animal].dam
                                             : -2;
            if (parent == -2) {
                m_rank[animal] = next++;
                stack.pop_back();
                continue;
            }
            // Counted before the push, which may move the stack's storage and leave the reference
            // dangling.
            ++looked;
            if (parent >= 0 && m_rank[parent] < 0) {
                stack.push_back({parent, 0});
            }
        }
    }
}

// The later-ranked first: it is no ancestor of the other.
CKinship::Key CKinship::Ordered(int first, int second) const {
    // Both orders of a pair share one entry this way. For a founder and his young by an unrelated
    // dam, replacing the young gives (1/2 + 0) / 2 = 1/4; replacing the founder would give 0.
    return m_rank[first] >= m_rank[second] ? Key{first, second} : Key{second, first};
}

std::vector<CKinship::Key> CKinship::PartsOf(const Key& key) const {
    const PedigreeAnimal& animal = m_pedigree[key.first];
    if (key.first == key.second) {
        return {{animal.sire, animal.dam}};
    }
    return {{animal.sire, key.second}, {animal.dam, key.second}};
}

mpq_class CKinship::GetKinship(int first, int second) {
    std::vector<Key> stack = {Ordered(first, second)};
    while (!stack.empty()) {
        const Key key = stack.back();
        if (m_known.count(key) != 0) {
            stack.pop_back();
            continue;
        }
        bool ready = true;
        mpq_class sum = 0;
        for (const Key& part : PartsOf(key)) {
            if (part.first < 0 || part.second < 0) {
                continue;
            }
            const Key ordered = Ordered(part.first, part.second);
            const auto known = m_known.find(ordered);
            // The pair stays on the stack below its missing parts and is taken up again once they
            // are known. Full siblings of unrelated founders need 1/4 with each parent first, then
            // get (1/4 + 1/4) / 2 = 1/4.
            if (known == m_known.end()) {
                stack.push_back(ordered);
                ready = false;
            } else {
                sum += known->second;
            }
        }
        if (!ready) {
            continue;
        }
        // Self: (1 + kinship of its parents) / 2; else the mean over the later one's parents.
        m_known[key] = (key.first == key.second ? 1 + sum : sum) / 2;
        stack.pop_back();
    }
    return m_known[Ordered(first, second)];
}
