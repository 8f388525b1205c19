/*
 * Breeds a random colony generation by generation and writes it as CSV text. Animals are kept in
 * one vector and refer to their parents by index, with -1 for none; a second table lists the
 * indices of each generation, from which the parents of the next are drawn. Generate makes the
 * founders, fills each later generation up to a target count, either with pairs for life or with
 * freely chosen mates, and only then turns the animals into records. All choices draw on one
 * random sequence, so adding, dropping or moving a draw changes everything after it.
 */
#include "registergenerator.h"

#include "register/csvrecord.h"
#include "register/csvwriter.h"

#include <algorithm>

namespace {
// Litter sizes include both limits, hence the + 1 where they are drawn: kMinLitter + Below(6 - 2 +
// 1) gives 2 to 6.
constexpr int kMinLitter = 2;
constexpr int kMaxLitter = 6;
constexpr int kMaxLitterOfPairs = 7;
// Tries at finding a related pair before mating two animals at random.
constexpr int kPairTries = 50;
} // namespace

CRegisterGenerator::CRegisterGenerator(const CLocusTable& loci, const CColourTable& colours,
                                       const RegisterShape& shape)
    : m_loci(loci), m_colours(colours), m_shape(shape), m_random(shape.seed) {
}

// Random tries come first, so that the choice is spread over the generation. Only when all of them
// miss does a scan in order decide, so -1 means that the generation truly has no animal of that
// sex.
int CRegisterGenerator::AnyOf(int generation, bool male) {
    const std::vector<int>& candidates = m_byGeneration[generation];
    for (int tries = 0; tries < kPairTries; ++tries) {
        const int animal = candidates[Below(static_cast<int>(candidates.size()))];
        if (m_animals[animal].male == male) {
            return animal;
        }
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](int animal) { return m_animals[animal].male == male; });
    return found == candidates.end() ? -1 : *found;
}

// Works as AnyOf does but passes over animals that have a mate. Late in a generation few are left
// and the random tries often miss, so the scan matters more here.
int CRegisterGenerator::Unmated(int generation, bool male) {
    const std::vector<int>& candidates = m_byGeneration[generation];
    for (int tries = 0; tries < kPairTries; ++tries) {
        const int animal = candidates[Below(static_cast<int>(candidates.size()))];
        if (m_animals[animal].male == male && !m_animals[animal].mated) {
            return animal;
        }
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](int animal) {
        return m_animals[animal].male == male && !m_animals[animal].mated;
    });
    return found == candidates.end() ? -1 : *found;
}

void CRegisterGenerator::BreedPairs(int generation, int target) {
    // Every pass adds a bought-in mate or at least one young, so the loop comes to an end.
    while (static_cast<int>(m_animals.size()) < target) {
        int sire = -1;
        int dam = -1;
        // A related pair is dropped only when a mated partner belongs to the previous generation.
        // A parent paired with its own young is older and mated already; testing it as well would
        // rule out every such pair.
        if (generation > 1 && Chance(m_shape.inbred) && InbredPair(generation, sire, dam) &&
            ((m_animals[sire].mated && m_animals[sire].generation == generation - 1) ||
             (m_animals[dam].mated && m_animals[dam].generation == generation - 1))) {
            sire = -1; // one of them has its mate for life already
        }
        // One pair in three, of those not inbred, joins an animal of the colony to a bought-in
        // mate; the others take both partners from the previous generation.
        if (sire < 0 && Chance(1.0 / 3.0)) {
            const bool male = Chance(0.5);
            const int parent = Unmated(generation - 1, male);
            if (parent >= 0) {
                const int mate = AddBoughtIn(!male);
                sire = male ? parent : mate;
                dam = male ? mate : parent;
            }
        } else if (sire < 0) {
            sire = Unmated(generation - 1, true);
            dam = Unmated(generation - 1, false);
        }
        if (sire < 0 || dam < 0) { // none left unmated: mates bought in for the young
            sire = sire >= 0 ? sire : AddBoughtIn(true);
            dam = dam >= 0 ? dam : AddBoughtIn(false);
        }
        m_animals[sire].mated = true;
        m_animals[dam].mated = true;
        // One to three litters of 2 to 7, so a pair has 2 to 21 young unless the target cuts it
        // short.
        const int litters = 1 + Below(3);
        for (int litter = 0; litter < litters; ++litter) {
            const int young = kMinLitter + Below(kMaxLitterOfPairs - kMinLitter + 1);
            for (int i = 0; i < young && static_cast<int>(m_animals.size()) < target; ++i) {
                AddAnimal(generation, sire, dam);
            }
        }
    }
}

// In the order of the records: entry 0 belongs to "a1". These are the genotypes as bred, including
// those Record leaves blank.
std::vector<Genotype> CRegisterGenerator::GetGenotypes() const {
    std::vector<Genotype> genotypes;
    for (const Animal& animal : m_animals) {
        genotypes.push_back(animal.genotype);
    }
    return genotypes;
}

// Looks for full siblings (kind 0), half siblings (kind 1) or a parent and its young (kind 2),
// drawing the kind afresh on each try. Callers ask only from generation 2 on, as founders have no
// parents to share. When it returns false, sire and dam are untouched.
bool CRegisterGenerator::InbredPair(int generation, int& sire, int& dam) {
    const std::vector<int>& young = m_byGeneration[generation - 1];
    for (int tries = 0; tries < kPairTries; ++tries) {
        const Animal& a = m_animals[young[Below(static_cast<int>(young.size()))]];
        const int kind = Below(3);
        if (kind == 2) { // parent and young
            const int parent = a.male ? a.dam : a.sire;
            if (parent >= 0) {
                sire = a.male ? static_cast<int>(&a - m_animals.data()) : parent;
                dam = a.male ? parent : static_cast<int>(&a - m_animals.data());
                return true;
            }
            continue;
        }
        const Animal& b = m_animals[young[Below(static_cast<int>(young.size()))]];
        // The test for >= 0 keeps two animals without parents from passing as siblings because -1
        // equals -1.
        const bool siblings = a.sire >= 0 && a.sire == b.sire && a.dam == b.dam;
        const bool halfSiblings =
            (a.sire >= 0 && a.sire == b.sire) || (a.dam >= 0 && a.dam == b.dam);
        // Drawing the same animal twice fails on the sex. Full siblings also meet the half-sibling
        // test, so kind 1 has to exclude them.
        if (a.male != b.male && (kind == 0 ? siblings : halfSiblings && !siblings)) {
            const int ia = static_cast<int>(&a - m_animals.data());
            const int ib = static_cast<int>(&b - m_animals.data());
            sire = a.male ? ia : ib;
            dam = a.male ? ib : ia;
            return true;
        }
    }
    return false;
}

void CRegisterGenerator::AddAnimal(int generation, int sire, int dam) {
    Animal animal;
    animal.male = Chance(0.5);
    animal.sire = sire;
    animal.dam = dam;
    animal.generation = generation;
    animal.genotype[kSpottingLocus] = {1, 1};
    // A founder is an animal of a colour breeders know: one the table names.
    do {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const int alleles = m_loci.GetLocus(locus).alleleCount;
            const auto from = [&](int parent) {
                const AllelePair pair = m_animals[parent].genotype[locus];
                return Chance(0.5) ? pair.first : pair.second;
            };
            // A negative sire marks a founder, with both alleles drawn freely; otherwise each
            // parent passes on one of its two at even odds. Braces evaluate from left to right,
            // which fixes the order of the draws.
            const AllelePair pair = sire < 0 ? AllelePair{Below(alleles), Below(alleles)}
                                             : AllelePair{from(sire), from(dam)};
            animal.genotype[locus] = m_loci.NormalisePair(pair, locus);
        }
    } while (sire < 0 && m_colours.MatchColour(animal.genotype) == m_colours.GetUnknownColour());
    // The size before the push is the index the animal is about to get, so this line must come
    // first.
    m_byGeneration[generation].push_back(static_cast<int>(m_animals.size()));
    m_animals.push_back(animal);
}

int CRegisterGenerator::AddBoughtIn(bool male) {
    AddAnimal(0, -1, -1);
    // Taken out of the founders' list again, so that AnyOf never offers a bought-in mate as a
    // parent for another pair.
    m_byGeneration[0].pop_back();
    m_animals.back().male = male;
    return static_cast<int>(m_animals.size()) - 1;
}

std::string CRegisterGenerator::Record(int animal) {
    const Animal& a = m_animals[animal];
    const auto id = [](int index) {
        return index < 0 ? std::string() : "a" + std::to_string(index + 1);
    };
    std::string genotype;
    if (Chance(m_shape.genotypes)) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            genotype += (locus == 0 ? "" : " ") + m_loci.PairText(a.genotype[locus], locus);
        }
    }
    const int named = m_colours.MatchColour(a.genotype);
    // The chance is drawn first, whatever unknownRecorded says, so both settings use up the same
    // random numbers.
    const bool recorded = Chance(m_shape.recorded) &&
                          (m_shape.unknownRecorded || named != m_colours.GetUnknownColour());
    const std::string colour =
        recorded ? m_colours.GetColour(named).names[m_shape.language] : std::string();
    CsvRecord record;
    record.end = "\n";
    for (const std::string& text :
         {id(animal), std::string(a.male ? "m" : "f"), colour, id(a.sire), id(a.dam), genotype}) {
        record.fields.push_back(CsvField::New(text));
    }
    if (m_shape.living < 1.0) {
        // The earliest animals are the dead ones: with 1000 animals and a living share of 0.25, a1
        // to a750. This needs the final count, so records are made after all breeding.
        const auto dead =
            static_cast<int>((1.0 - m_shape.living) * static_cast<double>(m_animals.size()));
        record.fields.push_back(CsvField::New(animal < dead ? "dead" : ""));
    }
    record.given = record.fields.size();
    std::string line;
    CCsvWriter::AppendRecord(line, record, ',');
    return line;
}

std::string CRegisterGenerator::Generate() {
    const int generations = std::max(1, m_shape.generations);
    // The random sequence is not seeded again, so a second call gives a different register.
    m_animals.clear();
    m_byGeneration.assign(generations, {});
    const int perGeneration = std::max(2, m_shape.animals / generations);
    // Founders of both sexes, then each generation bred from the one before.
    for (int i = 0; i < std::min(m_shape.animals, perGeneration); ++i) {
        AddAnimal(0, -1, -1);
        // Replaces the sex drawn in AddAnimal, so that two founders are already a male and a
        // female.
        m_animals.back().male = i % 2 == 0;
    }
    for (int generation = 1; generation < generations; ++generation) {
        // The last generation takes what the division left over: 1000 animals in 3 generations
        // give targets of 333, 666 and 1000. Bought-in mates count towards them.
        const int target = generation == generations - 1
                               ? m_shape.animals
                               : std::min(m_shape.animals, perGeneration * (generation + 1));
        if (m_shape.pairsForLife) {
            BreedPairs(generation, target);
            continue;
        }
        while (static_cast<int>(m_animals.size()) < target) {
            int sire = -1;
            int dam = -1;
            const bool inbred =
                generation > 1 && Chance(m_shape.inbred) && InbredPair(generation, sire, dam);
            if (!inbred && m_shape.boughtInMates) {
                const bool male = Chance(0.5);
                const int parent = AnyOf(generation - 1, male);
                if (parent >= 0) {
                    const int mate = AddBoughtIn(!male);
                    sire = male ? parent : mate;
                    dam = male ? mate : parent;
                }
            } else if (!inbred) {
                sire = AnyOf(generation - 1, true);
                dam = AnyOf(generation - 1, false);
            }
            if (sire < 0 || dam < 0) { // a generation of one sex: its parents' pair again
                const Animal& any = m_animals[m_byGeneration[generation - 1].front()];
                sire = any.sire >= 0 ? any.sire : AnyOf(0, true);
                dam = any.dam >= 0 ? any.dam : AnyOf(0, false);
            }
            const int litter = kMinLitter + Below(kMaxLitter - kMinLitter + 1);
            for (int i = 0; i < litter && static_cast<int>(m_animals.size()) < target; ++i) {
                AddAnimal(generation, sire, dam);
            }
        }
    }
    // Must follow the same condition as the seventh field in Record, or header and rows would
    // differ in width.
    std::string text = m_shape.living < 1.0 ? "id,sex,colour,sire,dam,genotype,status\n"
                                            : "id,sex,colour,sire,dam,genotype\n";
    for (int animal = 0; animal < static_cast<int>(m_animals.size()); ++animal) {
        text += Record(animal);
    }
    return text;
}
