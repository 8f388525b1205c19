/*
 * Answers what each animal of a pedigree may carry, group of loci by group, either exactly on a
 * junction tree or approximately by propagation between families. Build picks the way for each
 * group and Run does the computing; both return false when the work cannot go on. If the records
 * contradict each other, the constructor searches for the first animal at which they do, using
 * Build and Run again on shortened records. The calibrations and propagations are shared by these
 * steps, so each Build discards the former ones, and GetPosterior reads what the last Run left.
 */
#include "pedigree/colonyinference.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
// The entries of the tree's biggest clique, and its animals in file order.
double BiggestClique(const CTreeCalibration& calibration, std::vector<int>& animals) {
    const CJunctionTree& tree = calibration.GetTree();
    if (tree.GetBiggestClique() < 0) {
        return 0;
    }
    const CLocusVariables& variables = calibration.GetVariables();
    // A clique's table has an entry for each combination of its members' values: 3, 4 and 2 values
    // make 24. A double holds counts that would overflow an integer.
    double entries = 1;
    animals.clear();
    for (const int member : tree.GetCliques()[tree.GetBiggestClique()].variables) {
        entries *= static_cast<double>(variables.GetValues(member).size());
        animals.push_back(variables.GetAnimalOf(member));
    }
    std::sort(animals.begin(), animals.end());
    // An animal can have several variables in the clique, so it is listed once.
    animals.erase(std::unique(animals.begin(), animals.end()), animals.end());
    return entries;
}
} // namespace

CColonyInference::CColonyInference(const CGenotypeSpace& space, const CColourTable& colours,
                                   const Pedigree& pedigree, const std::atomic<bool>* stop,
                                   Options options)
    : m_space(space), m_colours(colours), m_pedigree(pedigree),
      m_groups(space, colours, m_pedigree), m_options(std::move(options)) {
    if (!Build(m_groups, m_pedigree, m_options.method, stop)) {
        return;
    }
    // Build noted these animals in case the work proves too hard; now that it fits they say
    // nothing.
    m_hardAnimals.clear();
    bool possible = true;
    if (!Run(m_groups, m_pedigree, false, stop, possible)) {
        return;
    }
    if (possible) {
        m_outcome = Outcome::Answered;
        return;
    }
    m_calibrations.clear();
    m_propagations.clear();
    // The first prefix of the records that cannot all be true; the whole cannot.
    int low = 0;
    int high = static_cast<int>(m_pedigree.size()) - 1;
    // Adding records can only take possibilities away, so once a prefix is impossible all longer
    // ones are. The answer stays between low and high. With 8 animals and the conflict completed
    // by number 5: 3 is possible, 5 is not, 4 is, and the search ends at 5.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        bool stopped = false;
        const bool prefixPossible = IsPrefixPossible(middle, stop, stopped);
        // A prefix that could not be decided returns a value without meaning, so the search must
        // end before using it.
        if (stopped || m_outcome == Outcome::TooHard) {
            return;
        }
        if (prefixPossible) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    m_outcome = Outcome::Impossible;
    m_impossibleAnimal = low;
}

// Leaves every group with either a calibration or a propagation, the other pointer being null.
// Approximate takes propagations throughout. Exact demands that all trees fit the limit together
// and gives up at the first that does not. Otherwise each tree is built with the full limit, and
// the choice is made afterwards by their work.
bool CColonyInference::Build(const CLocusGroups& groups, const Pedigree& pedigree, Method method,
                             const std::atomic<bool>* stop) {
    const int count = groups.GetGroupCount();
    m_calibrations.clear();
    m_propagations.clear();
    m_calibrations.resize(static_cast<std::size_t>(count));
    m_propagations.resize(static_cast<std::size_t>(count));
    m_work = 0;
    const auto approximate = [&](int group) {
        m_calibrations[group].reset();
        m_propagations[group] = std::make_unique<CFamilyPropagation>(groups, group, pedigree);
    };
    if (method == Method::Approximate) {
        for (int group = 0; group < count; ++group) {
            approximate(group);
        }
        return true;
    }
    // A tree that is not complete keeps an infinite work, so it sorts last and cannot fit the
    // limit below.
    std::vector<double> work(static_cast<std::size_t>(count),
                             std::numeric_limits<double>::infinity());
    double biggest = 0;
    std::vector<int> animals;
    for (int group = 0; group < count; ++group) {
        const double budget = method == Method::Exact ? kMaxWork - m_work : kMaxWork;
        m_calibrations[group] =
            std::make_unique<CTreeCalibration>(groups, group, pedigree, budget, stop);
        const CJunctionTree& tree = m_calibrations[group]->GetTree();
        if (tree.IsStopped()) {
            m_outcome = Outcome::Stopped;
            return false;
        }
        const double entries = BiggestClique(*m_calibrations[group], animals);
        if (entries > biggest) {
            biggest = entries;
            m_hardAnimals = animals;
        }
        if (method == Method::Exact) {
            m_work += tree.GetWork();
            if (!tree.IsComplete()) {
                m_calibrations.clear();
                m_propagations.clear();
                m_outcome = Outcome::TooHard;
                return false;
            }
        }
        if (tree.IsComplete()) {
            work[group] = tree.GetWork();
        }
    }
    if (method == Method::Exact) {
        return true;
    }
    // The easiest groups exact, as long as their work together fits.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return work[l] < work[r]; });
    for (const int group : order) {
        // Were the limit 10 and the works 3, 4 and 6, the first two would stay exact with 7 and
        // the third, making 13, would be approximated.
        if (m_work + work[group] <= kMaxWork) {
            m_work += work[group];
        } else {
            approximate(group);
        }
    }
    return true;
}

// Computes the groups in order and stops at the first that is impossible, since one is enough to
// rule out the whole. The result in possible counts only if true is returned; false means stopped
// or, with the outcome set, too hard.
bool CColonyInference::Run(const CLocusGroups& groups, const Pedigree& pedigree, bool possibleOnly,
                           const std::atomic<bool>* stop, bool& possible) {
    possible = true;
    const double count = static_cast<double>(m_calibrations.size());
    for (std::size_t group = 0; group < m_calibrations.size() && possible; ++group) {
        const double done = static_cast<double>(group);
        if (m_options.progress) {
            m_options.progress(done / count);
        }
        if (m_calibrations[group] != nullptr) {
            if (m_calibrations[group]->Calibrate(possibleOnly, stop, kMaxLimbs)) {
                possible = m_calibrations[group]->IsPossible();
                continue;
            }
            // Calibrate fails either because its numbers outgrew the limit or because it was
            // stopped; only the former can be helped.
            if (!m_calibrations[group]->IsTooLong()) {
                return false;
            }
            if (m_options.method == Method::Exact) {
                m_hardAnimals.clear();
                m_outcome = Outcome::TooHard;
                return false;
            }
            // The tree's work is given back, and the group goes on as a propagation in the same
            // turn of the loop.
            m_work -= m_calibrations[group]->GetTree().GetWork();
            m_calibrations[group].reset();
            m_propagations[group] =
                std::make_unique<CFamilyPropagation>(groups, static_cast<int>(group), pedigree);
        }
        const auto progress = [&](double share) {
            if (m_options.progress) {
                // Half of the third group out of four reports (2 + 0.5) / 4 = 0.625.
                m_options.progress((done + share) / count);
            }
        };
        if (!m_propagations[group]->Propagate(stop, progress)) {
            return false;
        }
        possible = m_propagations[group]->IsPossible();
    }
    if (m_options.progress) {
        m_options.progress(1.0);
    }
    return true;
}

// Whether the records of the animals up to last can all be true, the later animals standing
// for founders of which nothing is recorded.
bool CColonyInference::IsPrefixPossible(int last, const std::atomic<bool>* stop, bool& stopped) {
    Pedigree prefix = m_pedigree;
    for (std::size_t animal = static_cast<std::size_t>(last) + 1; animal < prefix.size();
         ++animal) {
        // The later animals are blanked, not removed, so the indexes by which parents are referred
        // to still hold.
        prefix[animal] = PedigreeAnimal{};
    }
    const CLocusGroups groups(m_space, m_colours, prefix);
    if (!Build(groups, prefix, m_options.method, stop)) {
        // Build fails for two reasons; the caller tells being too hard from the outcome.
        stopped = m_outcome == Outcome::Stopped;
        return false;
    }
    bool possible = true;
    stopped = !Run(groups, prefix, true, stop, possible) && m_outcome != Outcome::TooHard;
    // These belong to the prefix's groups, which end with this call.
    m_calibrations.clear();
    m_propagations.clear();
    return possible;
}

int CColonyInference::GetApproximateGroupCount() const {
    return static_cast<int>(
        std::count_if(m_propagations.begin(), m_propagations.end(),
                      [](const auto& propagation) { return propagation != nullptr; }));
}

// Needs the outcome Answered, as the search for an impossible record leaves no calibrations
// behind. Both lists get an entry for each group, one of them empty, so that their indexes stay
// those of the groups.
CAnimalPosterior CColonyInference::GetPosterior(int animal) const {
    std::vector<std::vector<mpz_class>> marginals;
    std::vector<std::vector<double>> approximate;
    for (std::size_t group = 0; group < m_calibrations.size(); ++group) {
        if (m_propagations[group] != nullptr) {
            marginals.emplace_back();
            approximate.push_back(m_propagations[group]->GetMarginal(animal));
        } else {
            marginals.push_back(m_calibrations[group]->GetMarginal(animal));
            approximate.emplace_back();
        }
    }
    return CAnimalPosterior(m_groups, animal, marginals, approximate);
}
