/*
 * Works out, for the alleles an animal may or may not carry, how many young with a given mate it
 * takes until one would show the allele. The constructor prepares the tables, the sweeps of the
 * exact locus groups and the list of open alleles. Test then goes through the mates: PairJoint
 * gives the pair's joint states per group, Parts reduces them to distinct crosses, and TestMate
 * combines the groups into a detection curve. Weights are exact integers unless some group is
 * approximate; then floating-point shares count for the whole pair.
 */
#include "breeding/testmating.h"

#include <algorithm>
#include <map>
#include <tuple>

CTestMating::CTestMating(const CColonyInference& inference, const CColourTable& colours, int animal,
                         const std::atomic<bool>* stop)
    : m_inference(inference), m_offspring(inference.GetGroups().GetSpace(), colours),
      m_animal(animal) {
    const CLocusGroups& groups = inference.GetGroups();
    const CGenotypeSpace& space = groups.GetSpace();
    // Maps two allele pairs at a locus to one representative of their class of offspring, so that
    // Parts can merge pairs that breed alike. The other loci are held at pair index 0, which adds
    // nothing to the genotype's number, so first * stride differs at this locus alone.
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int stride = space.GetStride(locus);
        for (int first = 0; first < space.GetPairCount(locus); ++first) {
            for (int second = 0; second < space.GetPairCount(locus); ++second) {
                const int cross = m_offspring.GetCross(first * stride, second * stride);
                m_classPairs[locus][first][second] =
                    m_offspring.GetParentPairs(locus, m_offspring.GetClass(cross, locus)).front();
            }
        }
    }
    m_approximate = inference.GetApproximateGroupCount() > 0;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        // The null entry keeps m_sweeps indexed by group; PairJoint handles approximate groups
        // before it would reach their sweep.
        if (inference.IsApproximate(group)) {
            m_sweeps.emplace_back();
            continue;
        }
        m_sweeps.push_back(
            std::make_unique<CJointSweep>(inference.GetCalibration(group), animal, stop));
        if (m_sweeps.back()->IsStopped()) {
            // The sweeps and alleles are incomplete from here on, so Test has to look at m_stopped
            // before it uses them.
            m_stopped = true;
            return;
        }
    }
    const CAnimalPosterior posterior = inference.GetPosterior(animal);
    for (const CarriedAllele& carried : posterior.GetCarried()) {
        // At 0 or 1 the answer is already known and no litter could add to it.
        if (carried.probability > 0 && carried.probability < 1) {
            m_alleles.push_back(carried);
        }
    }
}

// Two copies of the allele at the locus and pair index 0 at the others: pair index 2 with stride
// 10 gives genotype 20.
int CTestMating::GetBoughtGenotype(const CGenotypeSpace& space, int locus, int allele) {
    return space.GetPairIndex(locus, {allele, allele}) * space.GetStride(locus);
}

// position is the mate's place in the list given to Test and selects its entries in conditioned;
// bought is read for kBoughtMate alone. Test passes 0 for the one that does not apply.
CTestMating::Joint CTestMating::PairJoint(std::size_t position, int mate, int bought,
                                          const std::vector<Conditioned>& conditioned) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    Joint joint(static_cast<std::size_t>(groups.GetGroupCount()));
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const std::vector<int>& mine = groups.GetStates(group, m_animal);
        std::vector<Entry>& entries = joint[static_cast<std::size_t>(group)];
        const std::vector<int>& theirs = mate == kBoughtMate
                                             ? std::vector<int>{groups.GetStateOf(group, bought)}
                                             : groups.GetStates(group, mate);
        if (m_inference.IsApproximate(group)) {
            const Conditioned& given = conditioned[static_cast<std::size_t>(group)];
            // The joint share is the chance of the animal's state times that of the mate's state
            // given it, as in 0.5 * 0.25 = 0.125. The weight stays 0, which Parts has to allow
            // for.
            for (std::size_t i = 0; i < mine.size(); ++i) {
                for (std::size_t j = 0; j < theirs.size() && given.own[i] > 0; ++j) {
                    // The bought mate is independent of the register, of one state.
                    const double share = mate == kBoughtMate
                                             ? given.own[i]
                                             : given.own[i] * given.given[i][position][j];
                    if (share > 0) {
                        entries.push_back({mine[i], theirs[j], 0, share});
                    }
                }
            }
            continue;
        }
        const CTreeCalibration& calibration = m_inference.GetCalibration(group);
        if (mate == kBoughtMate) {
            const std::vector<mpz_class> marginal = calibration.GetMarginal(m_animal);
            for (std::size_t i = 0; i < mine.size(); ++i) {
                if (marginal[i] != 0) {
                    entries.push_back({mine[i], theirs[0], marginal[i]});
                }
            }
        } else {
            const std::vector<std::vector<mpz_class>> weights =
                m_sweeps[static_cast<std::size_t>(group)]->GetJoint(mate);
            for (std::size_t i = 0; i < mine.size(); ++i) {
                for (std::size_t j = 0; j < theirs.size(); ++j) {
                    if (weights[i][j] != 0) {
                        entries.push_back({mine[i], theirs[j], weights[i][j]});
                    }
                }
            }
        }
        // Once any group is approximate the exact ones need shares too, since TestMate multiplies
        // across the groups: weights 1 and 3 become 0.25 and 0.75. Without entries the total is 0,
        // but then nothing is divided.
        if (m_approximate) {
            mpz_class total = 0;
            for (const Entry& entry : entries) {
                total += entry.weight;
            }
            for (Entry& entry : entries) {
                entry.share = mpq_class(entry.weight, total).get_d();
            }
        }
    }
    return joint;
}

std::vector<std::vector<CTestMating::Part>> CTestMating::Parts(const Joint& joint,
                                                               const CarriedAllele& allele) const {
    const CLocusGroups& groups = m_inference.GetGroups();
    const CGenotypeSpace& space = groups.GetSpace();
    // Crosses are kept as distances from this one, so that TestMate can add up those of the
    // groups: from 5, distances 3 and 20 lead to 28.
    const int first = m_offspring.GetCross(0, 0);
    std::vector<std::vector<Part>> parts;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        // States that breed alike and agree on carrying the allele share a key, and their weights
        // add up. This shortens the walk in TestMate, whose length is the product of the groups'
        // part counts.
        std::map<std::tuple<bool, int>, std::pair<mpz_class, double>> merged;
        for (const Entry& entry : joint[static_cast<std::size_t>(group)]) {
            int animal = 0;
            int mate = 0;
            bool carries = false;
            for (const int locus : groups.GetLoci(group)) {
                const int own = groups.GetPairOf(entry.animal, locus);
                const COffspringColours::ParentPairs& pairs =
                    m_classPairs[locus][own][groups.GetPairOf(entry.mate, locus)];
                animal += pairs.pair1 * space.GetStride(locus);
                mate += pairs.pair2 * space.GetStride(locus);
                if (locus == allele.locus) {
                    // Looks at the animal's own pair and not at the representative, which need not
                    // hold the allele. In groups without the allele's locus carries stays false.
                    const AllelePair held = space.GetPair(locus, own);
                    carries = held.first == allele.allele || held.second == allele.allele;
                }
            }
            std::pair<mpz_class, double>& sum =
                merged[{carries, m_offspring.GetCross(animal, mate) - first}];
            sum.first += entry.weight;
            sum.second += entry.share;
        }
        std::vector<Part>& own = parts.emplace_back();
        // Starting from 0 works because the greatest common divisor of 0 and x is x. Weights 6 and
        // 9 shrink to 2 and 3, which keeps their ratio and makes the later products smaller. It
        // stays 0 for an approximate group, whose weights are 0 and must not be divided.
        mpz_class divisor = 0;
        for (const auto& [key, sum] : merged) {
            own.push_back({std::get<1>(key), std::get<0>(key), sum.first, sum.second});
            mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), sum.first.get_mpz_t());
        }
        for (Part& part : own) {
            if (divisor != 0) {
                mpz_divexact(part.weight.get_mpz_t(), part.weight.get_mpz_t(), divisor.get_mpz_t());
            }
        }
    }
    return parts;
}

std::span<const COffspringColours::ColourWeight> CTestMating::CCrossWeights::Get(int cross) {
    // Holds a position and a length, not a pointer, since m_weights grows and may move; a negative
    // position marks a cross not yet worked out. For the same reason the returned span is good
    // just until a later call adds weights.
    std::pair<int, int>& span = m_spans[static_cast<std::size_t>(cross)];
    if (span.first < 0) {
        span.first = static_cast<int>(m_weights.size());
        m_offspring.AddWeights(cross, m_weights);
        span.second = static_cast<int>(m_weights.size()) - span.first;
    }
    return std::span(m_weights).subspan(static_cast<std::size_t>(span.first),
                                        static_cast<std::size_t>(span.second));
}

unsigned& CTestMating::CCrossWeights::Kept(int cross, bool& known) {
    const auto at = static_cast<std::size_t>(cross);
    // The round mark tells a value of this round from an older one, so the values need no
    // clearing. The cross is marked at once, so the caller must set the value whenever known comes
    // back false.
    known = m_rounds[at] == m_round;
    m_rounds[at] = m_round;
    return m_kept[at];
}

MateTest CTestMating::TestMate(int mate, const Joint& joint, const CarriedAllele& allele,
                               const mpq_class& confidence, CCrossWeights& crosses) const {
    const int carrierGroup = m_inference.GetGroups().GetGroupOf(allele.locus);
    const std::vector<std::vector<Part>> parts = Parts(joint, allele);
    // Walks every combination of the groups' parts of the pair in which the animal carries the
    // allele or does not; visit gets the cross and the product of the weights, or of the
    // shares where approximate (without weights, 1).
    const auto walk = [&](bool carrying, bool weighed, const auto& visit) {
        std::vector<std::vector<const Part*>> chosen;
        for (std::size_t group = 0; group < parts.size(); ++group) {
            std::vector<const Part*>& own = chosen.emplace_back();
            for (const Part& part : parts[group]) {
                // The restriction applies to the allele's own group; if a group is left without
                // parts there is no combination, and visit is not called.
                if (static_cast<int>(group) != carrierGroup || part.carries == carrying) {
                    own.push_back(&part);
                }
            }
            if (own.empty()) {
                return;
            }
        }
        std::vector<std::size_t> at(chosen.size(), 0);
        std::vector<mpz_class> products(chosen.size() + 1, 1);
        std::vector<double> shares(chosen.size() + 1, 1.0);
        std::size_t from = 0; // the first group whose part changed
        const int first = m_offspring.GetCross(0, 0);
        // Counts like an odometer, the last group fastest. products[g + 1] is the product of
        // groups 0 to g, so a step recomputes from the first changed group on: from (0, 0, 1) to
        // (0, 1, 0), with two parts each, from is 1 and products[1] is kept.
        for (bool more = true; more;) {
            int cross = first;
            for (std::size_t group = 0; group < chosen.size(); ++group) {
                const Part& part = *chosen[group][at[group]];
                cross += part.cross;
                if (weighed && group >= from) {
                    if (m_approximate) {
                        shares[group + 1] = shares[group] * part.share;
                    } else {
                        products[group + 1] = products[group] * part.weight;
                    }
                }
            }
            visit(cross, products.back(), shares.back());
            more = false;
            for (std::size_t group = chosen.size(); group-- > 0 && !more;) {
                more = ++at[group] < chosen[group].size();
                if (!more) {
                    at[group] = 0;
                }
                from = group;
            }
        }
    };
    // Collects, one bit per colour, what the young could be if the animal does not carry the
    // allele; a colour outside this set tells that it does.
    COffspringColours::ColourSet without = 0;
    walk(false, false,
         [&](int cross, const mpz_class&, double) { without |= m_offspring.GetColours(cross); });
    const COffspringColours::ColourSet showing = ~without;
    MateTest test;
    test.mate = mate;
    // The kept values depend on showing, which changes with mate and allele, so those of the
    // previous call must lapse here.
    crosses.NextRound();
    std::vector<mpz_class>& byShows = crosses.GetByShows();
    std::vector<double>& approximateByShows = crosses.GetApproximateByShows();
    walk(true, true, [&](int cross, const mpz_class& weight, double share) {
        bool known = false;
        unsigned& shows = crosses.Kept(cross, known);
        if (!known) {
            shows = 0;
            for (const COffspringColours::ColourWeight& colour : crosses.Get(cross)) {
                if ((showing >> colour.colour & 1U) != 0) {
                    shows += colour.weight;
                }
            }
        }
        // Crosses with equal shows act alike on the curve, so their weights are gathered under
        // that number.
        if (m_approximate) {
            approximateByShows[shows] += share;
        } else {
            byShows[shows] += weight;
        }
        test.showing |= m_offspring.GetColours(cross) & showing;
    });
    // Both buffers belong to crosses and serve the next call too, so an entry is set back to 0
    // once it is in the curve.
    for (unsigned shows = 0; shows < byShows.size(); ++shows) {
        if (byShows[shows] != 0) {
            test.curve.Add(shows, byShows[shows]);
            byShows[shows] = 0;
        }
        if (approximateByShows[shows] > 0) {
            test.curve.AddApproximate(shows, approximateByShows[shows]);
            approximateByShows[shows] = 0;
        }
    }
    test.approximate = m_approximate;
    // Gives 0 if kMaxYoung young do not reach the confidence; detection is then the one for
    // kMaxYoung, and carrierAfter keeps its initial value.
    test.young = test.curve.GetYoungFor(confidence, kMaxYoung);
    test.detection = test.curve.GetDetection(test.young > 0 ? test.young : kMaxYoung);
    if (test.young > 0) {
        test.carrierAfter = CDetectionCurve::GetCarrierAfter(allele.probability, test.detection);
    }
    return test;
}

std::vector<AlleleTest> CTestMating::Test(std::span<const int> mates, const mpq_class& confidence,
                                          const std::atomic<bool>* stop) const {
    // An empty result stands for a stop as well as for an animal with no open allele.
    if (m_stopped) {
        return {};
    }
    const CGenotypeSpace& space = m_inference.GetGroups().GetSpace();
    std::vector<AlleleTest> tests;
    CCrossWeights crosses(m_offspring);
    for (const CarriedAllele& allele : m_alleles) {
        AlleleTest& test = tests.emplace_back();
        test.locus = allele.locus;
        test.allele = allele.allele;
        test.carrier = allele.probability;
        test.boughtGenotype = GetBoughtGenotype(space, allele.locus, allele.allele);
        test.approximate = m_approximate || allele.approximate;
    }
    const CLocusGroups& groups = m_inference.GetGroups();
    std::vector<Conditioned> conditioned(static_cast<std::size_t>(groups.GetGroupCount()));
    const std::vector<int> asked(mates.begin(), mates.end());
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        if (m_inference.IsApproximate(group)) {
            Conditioned& given = conditioned[static_cast<std::size_t>(group)];
            given.given =
                m_inference.GetPropagation(group).GetConditioned(m_animal, asked, given.own, stop);
            if (given.given.empty() && !given.own.empty()) {
                return {}; // stopped
            }
        }
    }
    for (std::size_t position = 0; position < mates.size(); ++position) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return {};
        }
        const int mate = mates[position];
        // A register mate's joint does not depend on the allele, so it is worked out once for all
        // of them; the bought mate's genotype does, so its joint is made anew per allele below.
        const Joint joint = PairJoint(position, mate, 0, conditioned);
        for (std::size_t index = 0; index < m_alleles.size(); ++index) {
            tests[index].mates.push_back(
                TestMate(mate, joint, m_alleles[index], confidence, crosses));
        }
    }
    for (std::size_t index = 0; index < m_alleles.size(); ++index) {
        tests[index].mates.push_back(TestMate(
            kBoughtMate, PairJoint(0, kBoughtMate, tests[index].boughtGenotype, conditioned),
            m_alleles[index], confidence, crosses));
    }
    for (AlleleTest& test : tests) {
        std::stable_sort(test.mates.begin(), test.mates.end(),
                         [](const MateTest& l, const MateTest& r) {
                             // Mates that reach the confidence come first, the fewest young ahead;
                             // the others follow by detection. Young 5, 0 (detection 0.6), 3 and 0
                             // (0.8) are ordered 3, 5, 0 (0.8), 0 (0.6). Ties keep the order
                             // asked, with the bought mate last.
                             if ((l.young > 0) != (r.young > 0)) {
                                 return l.young > 0;
                             }
                             return l.young > 0 ? l.young < r.young : l.detection > r.detection;
                         });
    }
    return tests;
}
