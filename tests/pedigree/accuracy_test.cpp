#include "../register/registerfixture.h"
#include "breeding/pairplanner.h"
#include "pedigree/colonyinference.h"
#include "registergenerator.h"

#include <cmath>

namespace {
using Accuracy = RegisterFixture;
using Method = CColonyInference::Method;

RegisterShape BreedingColony(int animals, std::uint64_t seed) {
    RegisterShape shape;
    shape.animals = animals;
    shape.pairsForLife = true;
    shape.seed = seed;
    return shape;
}

// Breeding colonies of 1000 animals that the exact method answers: every pair probability of
// the approximate answer within 0.02 of the exact one, their mean difference at most 0.002,
// and the next young's colours of related and unrelated pairs within 0.02.
TEST_F(Accuracy, TheApproximateAnswerAgreesWithTheExactOneOnBreedingColonies) {
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const auto colony =
            Read(CRegisterGenerator(loci, colours, BreedingColony(1000, seed)).Generate());
        ASSERT_TRUE(colony);
        const Pedigree& pedigree = colony->GetPedigree();
        const CColonyInference exact(space, colours, pedigree, nullptr, {Method::Exact, {}});
        const CColonyInference approximate(space, colours, pedigree, nullptr,
                                           {Method::Approximate, {}});
        ASSERT_EQ(exact.GetOutcome(), CColonyInference::Outcome::Answered);
        ASSERT_EQ(approximate.GetOutcome(), CColonyInference::Outcome::Answered);
        double largest = 0;
        double sum = 0;
        int pairs = 0;
        for (int animal = 0; animal < colony->GetAnimalCount(); ++animal) {
            const CAnimalPosterior want = exact.GetPosterior(animal);
            const CAnimalPosterior got = approximate.GetPosterior(animal);
            for (int locus = 0; locus < kColourLocusCount; ++locus) {
                std::vector<double> shares(static_cast<std::size_t>(space.GetPairCount(locus)), 0);
                for (const ItemProbability& pair : got.GetPairs(locus)) {
                    shares[pair.item] = pair.probability.get_d();
                }
                for (const ItemProbability& pair : want.GetPairs(locus)) {
                    const double difference =
                        std::abs(pair.probability.get_d() - shares[pair.item]);
                    largest = std::max(largest, difference);
                    sum += difference;
                    ++pairs;
                }
            }
        }
        EXPECT_LE(largest, 0.02);
        EXPECT_LE(sum / pairs, 0.002);

        CPairPlanner exactPlanner(exact, colours);
        CPairPlanner approximatePlanner(approximate, colours);
        EXPECT_FALSE(exactPlanner.IsApproximate());
        EXPECT_TRUE(approximatePlanner.IsApproximate());
        // The last animals' parents: pairs of the colony's last generation, some related.
        for (int young = colony->GetAnimalCount() - 1, tried = 0; young > 0 && tried < 6;
             young -= 40) {
            const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(young)];
            if (record.sire < 0 || record.dam < 0) {
                continue;
            }
            ++tried;
            std::vector<double> shares(colours.GetColourCount(), 0);
            for (const ItemProbability& colour :
                 approximatePlanner.GetNextColours(record.sire, record.dam)) {
                EXPECT_TRUE(colour.approximate);
                shares[colour.item] = colour.probability.get_d();
            }
            for (const ItemProbability& colour :
                 exactPlanner.GetNextColours(record.sire, record.dam)) {
                EXPECT_NEAR(colour.probability.get_d(), shares[colour.item], 0.02)
                    << colony->GetId(record.sire) << " x " << colony->GetId(record.dam);
            }
        }
    }
}

// The stop flag, set once a tenth of the work is done, stops the propagation of a colony of
// 3,000 animals before its end.
TEST_F(Accuracy, TheStopFlagStopsThePropagationMidway) {
    const auto colony = Read(CRegisterGenerator(loci, colours, BreedingColony(3000, 5)).Generate());
    ASSERT_TRUE(colony);
    std::atomic<bool> stop{false};
    double reported = 0;
    ColonyOptions options{Method::Approximate, [&](double share) {
                              reported = share;
                              stop = share > 0.1;
                          }};
    const CColonyInference stopped(space, colours, colony->GetPedigree(), &stop, options);
    EXPECT_EQ(stopped.GetOutcome(), CColonyInference::Outcome::Stopped);
    EXPECT_GT(reported, 0.1);
    EXPECT_LT(reported, 1.0);
}

// A simulated colony whose true genotypes are known, its colours recorded at random (one in
// ten left blank, an unnamed colour recorded as "unknown colour"): in each tenth of the
// predicted chance that an animal carries a recessive allele its record does not show, with
// at least 500 cases, the share that does is within 0.05 and twice its sampling error of the
// mean predicted.
TEST_F(Accuracy, TheChanceOfCarryingAnAlleleIsCalibratedAgainstTheTruth) {
    RegisterShape shape = BreedingColony(3000, 11);
    shape.generations = 10;
    shape.unknownRecorded = true;
    CRegisterGenerator generator(loci, colours, shape);
    const auto colony = Read(generator.Generate());
    ASSERT_TRUE(colony);
    const std::vector<Genotype> truth = generator.GetGenotypes();
    const CColonyInference inference(space, colours, colony->GetPedigree());
    ASSERT_EQ(inference.GetOutcome(), CColonyInference::Outcome::Answered);
    std::array<double, 10> predicted{};
    std::array<double, 10> carried{};
    std::array<int, 10> cases{};
    for (int animal = 0; animal < colony->GetAnimalCount(); ++animal) {
        const CAnimalPosterior posterior = inference.GetPosterior(animal);
        for (const CarriedAllele& allele : posterior.GetCarried()) {
            const double chance = allele.probability.get_d();
            const auto tenth = static_cast<std::size_t>(std::min(9.0, std::floor(chance * 10)));
            const AllelePair pair = truth[static_cast<std::size_t>(animal)][allele.locus];
            predicted[tenth] += chance;
            carried[tenth] += pair.first == allele.allele || pair.second == allele.allele ? 1 : 0;
            ++cases[tenth];
        }
    }
    int tenths = 0;
    for (std::size_t tenth = 0; tenth < cases.size(); ++tenth) {
        if (cases[tenth] < 500) {
            continue;
        }
        ++tenths;
        const double mean = predicted[tenth] / cases[tenth];
        const double share = carried[tenth] / cases[tenth];
        const double error = std::sqrt(mean * (1 - mean) / cases[tenth]);
        EXPECT_NEAR(share, mean, 0.05 + 2 * error) << tenth << ": " << cases[tenth] << " cases";
    }
    EXPECT_GE(tenths, 3);
}
} // namespace
