#include "pedigree/colonyinference.h"

#include <algorithm>

namespace {
// The calibrations of every group; the animals of the biggest clique when the work is too
// much, nothing then.
std::vector<std::unique_ptr<CTreeCalibration>> BuildTrees(const CLocusGroups& groups,
                                                          const Pedigree& pedigree, double& work,
                                                          std::vector<int>& hardAnimals) {
    std::vector<std::unique_ptr<CTreeCalibration>> calibrations;
    work = 0;
    double biggest = 0;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        calibrations.push_back(std::make_unique<CTreeCalibration>(groups, group, pedigree));
        const CJunctionTree& tree = calibrations.back()->GetTree();
        work += tree.GetWork();
        if (tree.GetBiggestClique() < 0) {
            continue;
        }
        const CLocusVariables& variables = calibrations.back()->GetVariables();
        const std::vector<int>& members = tree.GetCliques()[tree.GetBiggestClique()].variables;
        double entries = 1;
        std::vector<int> animals;
        for (const int member : members) {
            entries *= static_cast<double>(variables.GetValues(member).size());
            animals.push_back(variables.GetAnimalOf(member));
        }
        if (entries > biggest) {
            biggest = entries;
            std::sort(animals.begin(), animals.end());
            animals.erase(std::unique(animals.begin(), animals.end()), animals.end());
            hardAnimals = animals;
        }
    }
    if (work > CColonyInference::kMaxWork) {
        calibrations.clear();
    }
    return calibrations;
}
} // namespace

CColonyInference::CColonyInference(const CGenotypeSpace& space, const CColourTable& colours,
                                   const Pedigree& pedigree, const std::atomic<bool>* stop)
    : m_space(space), m_colours(colours), m_pedigree(pedigree),
      m_groups(space, colours, m_pedigree) {
    m_calibrations = BuildTrees(m_groups, m_pedigree, m_work, m_hardAnimals);
    if (m_calibrations.empty()) {
        m_outcome = Outcome::TooHard;
        return;
    }
    m_hardAnimals.clear();
    bool possible = true;
    for (const std::unique_ptr<CTreeCalibration>& calibration : m_calibrations) {
        if (!calibration->Calibrate(false, stop)) {
            return;
        }
        possible = possible && calibration->IsPossible();
        if (!possible) {
            break;
        }
    }
    if (possible) {
        m_outcome = Outcome::Answered;
        return;
    }
    m_calibrations.clear();
    // The first prefix of the records that cannot all be true; the whole cannot.
    int low = 0;
    int high = static_cast<int>(m_pedigree.size()) - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        bool stopped = false;
        const bool prefixPossible = IsPrefixPossible(middle, stop, stopped);
        if (stopped) {
            return;
        }
        if (m_outcome == Outcome::TooHard) {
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

// Whether the records of the animals up to last can all be true, the later animals standing
// for founders of which nothing is recorded.
bool CColonyInference::IsPrefixPossible(int last, const std::atomic<bool>* stop, bool& stopped) {
    Pedigree prefix = m_pedigree;
    for (std::size_t animal = static_cast<std::size_t>(last) + 1; animal < prefix.size();
         ++animal) {
        prefix[animal] = PedigreeAnimal{};
    }
    const CLocusGroups groups(m_space, m_colours, prefix);
    double work = 0;
    std::vector<int> hard;
    const std::vector<std::unique_ptr<CTreeCalibration>> calibrations =
        BuildTrees(groups, prefix, work, hard);
    if (calibrations.empty()) {
        m_outcome = Outcome::TooHard;
        m_hardAnimals = hard;
        return false;
    }
    for (const std::unique_ptr<CTreeCalibration>& calibration : calibrations) {
        if (!calibration->Calibrate(true, stop)) {
            stopped = true;
            return false;
        }
        if (!calibration->IsPossible()) {
            return false;
        }
    }
    return true;
}

CAnimalPosterior CColonyInference::GetPosterior(int animal) const {
    std::vector<std::vector<mpz_class>> marginals;
    for (const std::unique_ptr<CTreeCalibration>& calibration : m_calibrations) {
        marginals.push_back(calibration->GetMarginal(animal));
    }
    return CAnimalPosterior(m_groups, animal, marginals);
}
