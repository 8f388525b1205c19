/*
 * Checks the figures of CColonyHealth in exact fractions, so results are compared without a
 * rounding tolerance. Each test fills a pedigree and a matching list of living flags, hands both
 * to the constructor and then reads the results. Expected values come from colonies worked by
 * hand, from a second computation over the same animals (CKinship, or the colony rebuilt with one
 * more young), and from a recurrence for sibling mating. Random pedigrees use fixed seeds, and no
 * state passes from one test to the next.
 */
#include "breeding/colonyhealth.h"
#include "breeding/kinship.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// A pedigree from its parents, and which animals are alive.
struct Colony {
    // Index i means the same animal in both vectors; sire and dam hold such an index, or -1 for an
    // unknown parent.
    Pedigree pedigree;
    std::vector<bool> living;

    // The returned index is how other animals name this one as a parent. Parent indexes are stored
    // unchecked, so a record may point to one added later.
    int Add(int sire, int dam, bool alive) {
        PedigreeAnimal animal;
        animal.sire = sire;
        animal.dam = dam;
        pedigree.push_back(animal);
        living.push_back(alive);
        return static_cast<int>(pedigree.size()) - 1;
    }
};

mpq_class Q(long numerator, long denominator) {
    mpq_class value(numerator, denominator);
    // GMP compares fractions correctly only in lowest terms: without this, Q(2, 4) would not equal
    // 1/2.
    value.canonicalize();
    return value;
}

struct Expected {
    const char* name;
    Colony colony;
    mpq_class meanKinship; // of the last animal
    mpq_class diversity;
    mpq_class equivalents;
    mpq_class inbreeding; // of the last animal
};

std::vector<Expected> HandWorked() {
    std::vector<Expected> cases;
    Colony founders;
    for (int i = 0; i < 5; ++i) {
        founders.Add(-1, -1, true);
    }
    // Kinship is 1/2 with itself and 0 with the other four, so the mean is 1/2 / 5 = 1/10, the
    // diversity 1 - 1/10 and the equivalents 1 / (2 * 1/10) = 5.
    cases.push_back({"five unrelated founders", founders, Q(1, 10), Q(9, 10), 5, 0});

    Colony siblings;
    siblings.Add(-1, -1, false);
    siblings.Add(-1, -1, false);
    siblings.Add(0, 1, true);
    siblings.Add(0, 1, true);
    // Only the living young count: (1/2 + 1/4) / 2 = 3/8, and 1 / (2 * 3/8) = 4/3.
    cases.push_back({"full siblings", siblings, Q(3, 8), Q(5, 8), Q(4, 3), 0});

    Colony half;
    half.Add(-1, -1, false);
    half.Add(-1, -1, false);
    half.Add(-1, -1, false);
    half.Add(0, 1, true);
    half.Add(0, 2, true);
    // One shared parent makes the kinship between the two 1/8: (1/2 + 1/8) / 2 = 5/16.
    cases.push_back({"half siblings", half, Q(5, 16), Q(11, 16), Q(8, 5), 0});

    Colony inbred = siblings;
    inbred.Add(2, 3, true);
    // The young's kinship is 3/8 with each parent and (1 + 1/4) / 2 = 5/8 with itself, on average
    // 11/24. Each parent's mean is (1/2 + 1/4 + 3/8) / 3 = 3/8, so the colony's mean is 29/72.
    cases.push_back({"a young of full siblings", inbred, Q(11, 24), Q(43, 72), Q(36, 29), Q(1, 4)});

    // The same written young first: the pass orders the animals itself.
    Colony reversed;
    reversed.Add(1, 2, true);
    reversed.Add(3, 4, true);
    reversed.Add(3, 4, true);
    reversed.Add(-1, -1, false);
    reversed.Add(-1, -1, false);
    // Diversity and equivalents belong to the whole colony and stay as they were; only the figures
    // of a single animal change, as the last record is now a dead founder.
    Expected last = cases.back();
    last.name = "the same, young first";
    last.colony = reversed;
    last.meanKinship = Q(3, 8); // of a founder's young
    last.inbreeding = 0;
    cases.push_back(last);
    return cases;
}

TEST(ColonyHealth, HandWorkedColoniesGiveTheirExactFigures) {
    for (const Expected& c : HandWorked()) {
        const CColonyHealth health(c.colony.pedigree, c.colony.living);
        const int last = static_cast<int>(c.colony.pedigree.size()) - 1;
        // Only the reversed colony ends in a dead animal; there index 2, one of the full siblings,
        // is read instead.
        const int shown = c.colony.living[static_cast<std::size_t>(last)] ? last : 2;
        EXPECT_EQ(health.GetMeanKinship(shown), c.meanKinship) << c.name;
        EXPECT_EQ(health.GetGeneDiversity(), c.diversity) << c.name;
        EXPECT_EQ(health.GetFounderGenomeEquivalents(), c.equivalents) << c.name;
        EXPECT_EQ(health.GetInbreeding(shown), c.inbreeding) << c.name;
        mpq_class shares = 0;
        for (const FounderShare& founder : health.GetRepresentation()) {
            EXPECT_GT(founder.share, 0) << c.name;
            shares += founder.share;
        }
        // All genes of the living trace back to some founder, so the shares add up to exactly 1.
        EXPECT_EQ(shares, 1) << c.name;
    }
}

TEST(ColonyHealth, FoundersShareTheirDescendantsGenesAHalfFounderHalfItsOwn) {
    // Sire 0 with dams 1 and 2; young 3 of 0 x 1 and young 4 of 0 only, its dam unknown.
    Colony colony;
    colony.Add(-1, -1, false);
    colony.Add(-1, -1, false);
    colony.Add(-1, -1, false); // no living descendant: no share
    colony.Add(0, 1, true);
    // Half of animal 4's genes have no recorded source, so it is its own founder for that half:
    // 1/2 over two living animals is 1/4. Sire 0 gives half of both young, hence 1/2.
    colony.Add(0, -1, true);
    const CColonyHealth health(colony.pedigree, colony.living);
    const std::vector<FounderShare>& shares = health.GetRepresentation();
    ASSERT_EQ(shares.size(), 3U);
    EXPECT_EQ(shares[0].founder, 0);
    EXPECT_EQ(shares[0].share, Q(1, 2));
    EXPECT_EQ(shares[1].founder, 1);
    EXPECT_EQ(shares[1].share, Q(1, 4));
    EXPECT_EQ(shares[2].founder, 4);
    EXPECT_EQ(shares[2].share, Q(1, 4));
}

TEST(ColonyHealth, TheDiversityAfterAYoungIsThatOfTheColonyWithIt) {
    // Two unrelated living founders: the young's kinship 1/4 with each, its own 1/2.
    Colony two;
    two.Add(-1, -1, true);
    two.Add(-1, -1, true);
    // The nine kinships sum to 3 * 1/2 + 4 * 1/4 = 5/2, so the diversity is 1 - 5/18.
    EXPECT_EQ(CColonyHealth(two.pedigree, two.living).GetDiversityAfter(0, 1), Q(13, 18));

    // Every pair of a random colony, dead parents among them, against the colony with the
    // young added alive.
    std::mt19937 random(7);
    Colony colony;
    for (int animal = 0; animal < 40; ++animal) {
        // Animal 0 has to be a founder: the parent draws take a remainder by the animal's own
        // index, which would be a division by zero.
        const bool founder = animal < 6 || random() % 5 == 0;
        colony.Add(founder ? -1 : static_cast<int>(random() % static_cast<unsigned>(animal)),
                   founder ? -1 : static_cast<int>(random() % static_cast<unsigned>(animal)),
                   random() % 3 != 0);
    }
    // These six are named to the constructor so that they can be asked about even when dead; the
    // loop below uses a dead sire only if it is one of them.
    const std::vector<int> others = {0, 1, 2, 3, 4, 5};
    const CColonyHealth health(colony.pedigree, colony.living, others);
    for (int sire = 0; sire < 40; sire += 3) {
        for (int dam = 1; dam < 40; dam += 4) {
            const bool kept = colony.living[static_cast<std::size_t>(sire)] || sire < 6;
            if (sire == dam || !kept || !colony.living[static_cast<std::size_t>(dam)]) {
                continue;
            }
            Colony with = colony;
            with.Add(sire, dam, true);
            EXPECT_EQ(health.GetDiversityAfter(sire, dam),
                      CColonyHealth(with.pedigree, with.living).GetGeneDiversity())
                << sire << " x " << dam;
        }
    }
}

TEST(ColonyHealth, KinshipIsWrightsAndTheMeansAreItsMeansOverTheLiving) {
    std::mt19937 random(11);
    Colony colony;
    for (int animal = 0; animal < 120; ++animal) {
        const bool founder = animal < 8 || random() % 7 == 0;
        // Parents written after their young now and then.
        colony.Add(founder ? -1 : static_cast<int>(random() % 120),
                   founder ? -1 : static_cast<int>(random() % 120), random() % 2 == 0);
    }
    // Loops of ancestry are for the register to refuse: only earlier parents are kept here,
    // with the file shuffled afterwards.
    for (int animal = 0; animal < 120; ++animal) {
        PedigreeAnimal& record = colony.pedigree[static_cast<std::size_t>(animal)];
        // The sire is cut first, because the dam is then compared with what is left of it. For
        // animal 5, sire 9 becomes -1 and dam 3 stays.
        record.sire = record.sire < animal ? record.sire : -1;
        record.dam = record.dam < animal && record.dam != record.sire ? record.dam : -1;
    }
    std::vector<int> place(120);
    for (int i = 0; i < 120; ++i) {
        // Reversing the order puts parents after their young: animal 5 with parent 3 becomes 114
        // with parent 116.
        place[static_cast<std::size_t>(i)] = 119 - i;
    }
    Colony shuffled;
    shuffled.pedigree.resize(120);
    shuffled.living.resize(120);
    for (int animal = 0; animal < 120; ++animal) {
        PedigreeAnimal record = colony.pedigree[static_cast<std::size_t>(animal)];
        for (int* parent : {&record.sire, &record.dam}) {
            *parent = *parent < 0 ? -1 : place[static_cast<std::size_t>(*parent)];
        }
        shuffled.pedigree[static_cast<std::size_t>(place[static_cast<std::size_t>(animal)])] =
            record;
        shuffled.living[static_cast<std::size_t>(place[static_cast<std::size_t>(animal)])] =
            colony.living[static_cast<std::size_t>(animal)];
    }
    const CColonyHealth health(shuffled.pedigree, shuffled.living);
    CKinship wright(shuffled.pedigree);
    const std::vector<int>& living = health.GetLiving();
    mpq_class means = 0;
    for (const int first : living) {
        mpq_class sum = 0;
        for (const int second : living) {
            const mpq_class kinship = wright.GetKinship(first, second);
            EXPECT_EQ(health.GetKinship(first, second), kinship);
            sum += kinship;
        }
        // The mean includes the animal's kinship with itself, since the inner loop does not skip
        // it.
        EXPECT_EQ(health.GetMeanKinship(first), sum / static_cast<unsigned long>(living.size()));
        means += health.GetMeanKinship(first);
    }
    EXPECT_EQ(health.GetGeneDiversity(), 1 - means / static_cast<unsigned long>(living.size()));
}

TEST(ColonyHealth, TenThousandGenerationsNeedNeitherRecursionNorALargeTable) {
    // Brother and sister mated for 5,000 generations; the last two alive.
    Colony colony;
    colony.Add(-1, -1, false);
    colony.Add(-1, -1, false);
    for (int generation = 1; generation < 5000; ++generation) {
        // The previous generation's pair: 0 and 1 for generation 1, 9996 and 9997 for generation
        // 4999, whose young are 9998 and 9999.
        const int sire = 2 * generation - 2;
        colony.Add(sire, sire + 1, generation == 4999);
        colony.Add(sire, sire + 1, generation == 4999);
    }
    const CColonyHealth health(colony.pedigree, colony.living);
    EXPECT_LE(health.GetPeakAnimals(), 4U);
    // F(t) = (1 + 2 F(t-1) + F(t-2)) / 4 for full siblings' young.
    mpq_class before = 0;
    mpq_class now = 0;
    for (int generation = 2; generation < 5000; ++generation) {
        // The type is spelled out because gmpxx arithmetic yields unevaluated expressions; with
        // auto, next would still refer to before and now while they are being overwritten. The
        // first two results are 1/4 and 3/8.
        mpq_class next = (1 + 2 * now + before) / 4;
        before = now;
        now = next;
    }
    EXPECT_EQ(health.GetInbreeding(9999), now);
    // With itself (1 + F) / 2, with its sibling the inbreeding of their young.
    const mpq_class siblings = (1 + 2 * now + before) / 4;
    EXPECT_EQ(health.GetMeanKinship(9999), ((1 + now) / 2 + siblings) / 2);
    EXPECT_LT(health.GetGeneDiversity(), Q(1, 1000000));
}
} // namespace
