// The colony's answers against enumerating every assignment of genotypes to all animals, on
// small random registers with loops of matings, multi-box colours and parents not recorded.
#include "colonyfixture.h"

#include "breeding/pairplanner.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>

namespace {
// Beyond this many complete assignments the enumeration gives up and Compare skips the register,
// which keeps the running time bounded.
constexpr long kMaxAssignments = 2000;
// Partial assignments too, as most of an impossible register's end before they are whole.
constexpr long kMaxSteps = 100000;

// Every assignment of genotypes to the animals, weighed by the founders' flat priors (each
// animal's record an indicator) and the transmission counts, a parent not recorded summed over
// all of its genotypes.
class CBruteForce {
public:
    // The constructor does the whole enumeration; the getters afterwards just read sums. Vectors
    // of 972 entries are indexed by genotype number, those of 44 by colour. The pair names the two
    // animals whose next young is predicted. The space, the colours and the pedigree are kept by
    // reference and must outlive the object.
    CBruteForce(const CGenotypeSpace& space, const CColourTable& colours, const Pedigree& pedigree,
                std::pair<int, int> pair)
        : m_space(space), m_colours(colours), m_pedigree(pedigree), m_pair(pair),
          m_weights(pedigree.size(), std::vector<mpz_class>(972, 0)), m_next(44, 0),
          m_assigned(pedigree.size(), -1) {
        for (const PedigreeAnimal& animal : pedigree) {
            std::vector<char> allowed(972, 1);
            if (animal.colour >= 0) {
                std::vector<char> ofColour(972, 0);
                for (const int genotype : space.OfColour(animal.colour, colours)) {
                    ofColour[genotype] = 1;
                }
                allowed = ofColour;
            }
            if (animal.genotype) {
                std::vector<char> fitting(972, 0);
                for (const int genotype : space.Allowing(*animal.genotype)) {
                    // Copying the earlier flag instead of writing 1 keeps the intersection: with
                    // both a colour and a genotype recorded, a genotype number has to satisfy
                    // both.
                    fitting[genotype] = allowed[genotype];
                }
                allowed = fitting;
            }
            m_allowed.push_back(allowed);
        }
        CountPairs();
        for (int genotype = 0; genotype < 972; ++genotype) {
            m_colourOf.push_back(colours.MatchColour(space.GetGenotype(genotype)));
        }
        // Parents before young.
        std::vector<char> placed(pedigree.size(), 0);
        // Each pass places the animals whose recorded parents are already placed. One pass is
        // enough when parents stand before their young; a shuffled register may need several. The
        // loop relies on no animal being its own ancestor, as it would otherwise never end.
        while (m_order.size() < pedigree.size()) {
            for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
                const auto ready = [&](int parent) { return parent < 0 || placed[parent] != 0; };
                if (placed[animal] == 0 && ready(pedigree[animal].sire) &&
                    ready(pedigree[animal].dam)) {
                    placed[animal] = 1;
                    m_order.push_back(static_cast<int>(animal));
                }
            }
        }
        // This has to come last, because the recursion reads m_allowed, m_counts, m_colourOf and
        // m_order. Starting at weight 1 gives each founder genotype the same prior.
        Assign(0, 1);
    }

    // A counter may reach its limit exactly. Once one is past it, the recursion has been cut short
    // and the sums are partial, so callers must check this before they use a probability.
    bool IsFinished() const { return m_assignments <= kMaxAssignments && m_steps <= kMaxSteps; }
    const mpz_class& GetTotal() const { return m_total; }
    mpq_class GetProbability(int animal, int genotype) const {
        // The total must not be zero here, which Compare makes sure of first. GMP does not reduce
        // a fraction built from two integers, and comparing needs the reduced form: 2/4 has to
        // become 1/2.
        mpq_class probability(m_weights[animal][genotype], m_total);
        probability.canonicalize();
        return probability;
    }
    mpq_class GetNext(int colour) const {
        // For one couple the counts of all young add up to 4 choices at each of 5 loci, 4 * 4 * 4
        // * 4 * 4 = 1024, so dividing by it turns counts into probabilities.
        mpq_class probability(m_next[colour], m_total * 1024);
        probability.canonicalize();
        return probability;
    }

private:
    // Of the four choices of one allele from each parent, those that give the young's pair.
    unsigned Count(int locus, int young, int sire, int dam) const {
        return m_counts[locus][m_space.GetPairOf(young, locus)][m_space.GetPairOf(sire, locus)]
                       [m_space.GetPairOf(dam, locus)];
    }
    void CountPairs() {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const int pairs = m_space.GetPairCount(locus);
            for (int y = 0; y < pairs; ++y) {
                for (int s = 0; s < pairs; ++s) {
                    for (int d = 0; d < pairs; ++d) {
                        const AllelePair young = m_space.GetPair(locus, y);
                        unsigned count = 0;
                        for (const int x :
                             {m_space.GetPair(locus, s).first, m_space.GetPair(locus, s).second}) {
                            for (const int z : {m_space.GetPair(locus, d).first,
                                                m_space.GetPair(locus, d).second}) {
                                // The two alleles are sorted first, so that it does not matter
                                // which parent gave which. A parent with two equal alleles
                                // contributes both choices. For example, parents {0, 1} and {0, 1}
                                // give the young {0, 1} a count of 2 and {0, 0} a count of 1.
                                count += AllelePair{std::min(x, z), std::max(x, z)} == young;
                            }
                        }
                        m_counts[locus][y][s][d] = count;
                    }
                }
            }
        }
    }

    using Young = std::vector<std::pair<int, mpz_class>>;
    // Every young genotype of the two with its weight; dam -1 for one not recorded, summed
    // over all of its genotypes.
    const Young& YoungOf(int sire, int dam) {
        // The key holds genotype numbers, not animals, so couples with equal genotypes share one
        // list. Assign walks such a list while deeper calls add others; that works because
        // std::map does not move its entries on insertion.
        auto [at, added] = m_young.try_emplace({sire, dam});
        if (added) {
            for (int young = 0; young < 972; ++young) {
                unsigned long weight = 1;
                for (int locus = 0; locus < kColourLocusCount && weight != 0; ++locus) {
                    if (dam >= 0) {
                        weight *= Count(locus, young, sire, dam);
                        continue;
                    }
                    // The other parent's genotypes are all of a locus's pairs at each locus.
                    unsigned sum = 0;
                    for (int other = 0; other < m_space.GetPairCount(locus); ++other) {
                        // Multiplying by the stride gives a genotype number that has the pair
                        // "other" at this locus, and Count reads no other locus. Since the loci
                        // are inherited independently, the product of these per-locus sums equals
                        // the sum over all 972 genotypes of the missing parent.
                        sum += Count(locus, young, sire, other * m_space.GetStride(locus));
                    }
                    weight *= sum;
                }
                if (weight != 0) {
                    at->second.push_back({young, mpz_class(weight)});
                }
            }
        }
        return at->second;
    }
    void Assign(std::size_t next, const mpz_class& weight) {
        // Steps are counted as well as whole assignments, because an impossible register may try
        // many partial ones without completing any.
        if (m_assignments > kMaxAssignments || ++m_steps > kMaxSteps) {
            return;
        }
        if (next == m_order.size()) {
            ++m_assignments;
            m_total += weight;
            // Each complete assignment adds its weight once per animal, so the weights of any one
            // animal add up to m_total.
            for (std::size_t animal = 0; animal < m_pedigree.size(); ++animal) {
                m_weights[animal][m_assigned[animal]] += weight;
            }
            for (const auto& [young, count] :
                 YoungOf(m_assigned[m_pair.first], m_assigned[m_pair.second])) {
                // The next young is no animal of the register: it adds to the colour sums but
                // leaves m_total alone, so predicting it does not change the animals'
                // probabilities.
                m_next[m_colourOf[young]] += weight * count;
            }
            return;
        }
        const int animal = m_order[next];
        const PedigreeAnimal& record = m_pedigree[animal];
        const auto place = [&](int genotype, const mpz_class& factor) {
            if (m_allowed[animal][genotype] != 0) {
                // The entry is overwritten for the next genotype and never reset. Stale values do
                // no harm, as parents come earlier in m_order and are set before their young read
                // them.
                m_assigned[animal] = genotype;
                Assign(next + 1, weight * factor);
            }
        };
        if (record.sire < 0 && record.dam < 0) {
            for (int genotype = 0; genotype < 972; ++genotype) {
                place(genotype, 1);
            }
            return;
        }
        // A single recorded parent goes first, whether sire or dam, since the transmission counts
        // are the same with the parents swapped.
        const int first = record.sire >= 0 ? record.sire : record.dam;
        const int second = record.sire >= 0 && record.dam >= 0 ? m_assigned[record.dam] : -1;
        // The factors are counts and not probabilities. Their scale, 1024 for two recorded parents
        // and 1024 * 972 for one, is the same in every assignment and cancels on division by
        // m_total.
        for (const auto& [young, factor] : YoungOf(m_assigned[first], second)) {
            place(young, factor);
        }
    }

    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    const Pedigree& m_pedigree;
    std::pair<int, int> m_pair;
    std::vector<std::vector<char>> m_allowed;
    std::vector<int> m_order;
    std::vector<int> m_colourOf;
    std::array<std::array<std::array<std::array<unsigned, 6>, 6>, 6>, kColourLocusCount> m_counts{};
    std::vector<std::vector<mpz_class>> m_weights;
    std::vector<mpz_class> m_next;
    std::vector<int> m_assigned;
    std::map<std::pair<int, int>, Young> m_young;
    // Weights are whole numbers of unlimited size, so nothing is rounded and the tests can ask for
    // exact equality.
    mpz_class m_total = 0;
    long m_assignments = 0;
    long m_steps = 0;
};

class BruteForceTest : public ColonyTest {
protected:
    // The fixed seed repeats the same registers on each run. Adding or removing a draw anywhere
    // shifts all later ones, and another standard library may turn the same seed into other
    // registers.
    std::mt19937 random{20261225};
    std::map<int, std::vector<int>> ofColour;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    // A genotype with few open alleles, as a known genotype.
    Genotype FewOpen(int genotype) {
        Genotype known = space.GetGenotype(genotype);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            // About one locus in five gets one allele opened, on either side, never both. The
            // record therefore still fits the genotype it was made from.
            if (Chance(0.2)) {
                const int any = loci.GetLocus(locus).openAllele;
                known[locus] = Chance(0.5) ? AllelePair{known[locus].first, any}
                                           : AllelePair{any, known[locus].second};
            }
        }
        return known;
    }
    // A colour's genotypes, worked out once.
    const std::vector<int>& OfColour(int colour) {
        auto [at, added] = ofColour.try_emplace(colour);
        if (added) {
            at->second = space.OfColour(colour, colours);
        }
        return at->second;
    }
    int RandomOf(const std::vector<int>& genotypes) {
        return genotypes[static_cast<std::size_t>(Below(static_cast<int>(genotypes.size())))];
    }
    // A young's genotype from its parents' by the rules of transmission.
    int Transmitted(int sire, int dam) {
        Genotype young = space.GetGenotype(sire);
        const Genotype second = space.GetGenotype(dam);
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            // This refers to the entry that is about to be overwritten. The new pair is built
            // completely before it is assigned, so the sire's alleles are still read.
            const AllelePair& s = young[locus];
            young[locus] = {Chance(0.5) ? s.first : s.second,
                            Chance(0.5) ? second[locus].first : second[locus].second};
        }
        return space.Allowing(young).front();
    }

    // Records drawn from genotypes simulated from the founders, so mostly possible; now and
    // then a colour drawn at random instead. With tied, most founders are of a colour of
    // several boxes, "unknown colour" among them, half open at the loci it ties.
    Pedigree RandomRegister(bool& shuffled, bool tied = false) {
        // Three to eight animals, few enough for enumeration to have a chance of finishing.
        const int count = 3 + Below(6);
        Pedigree pedigree;
        std::vector<int> actual;
        const std::vector<int> all = space.Allowing(G("-- -- -- -- --"));
        for (int animal = 0; animal < count; ++animal) {
            PedigreeAnimal record;
            // The first two are founders in every register, so each later animal has at least two
            // earlier ones to draw its parents from.
            if (animal < 2 || Chance(0.3)) {
                const int kind = tied && Chance(0.7) ? -1 : Below(6);
                if (kind < 0) {
                    const std::array<int, 3> several = {Colour("Ruby Eyed White (REW)"),
                                                        Colour("Black Eyed White (BEW)"),
                                                        colours.GetUnknownColour()};
                    record.colour = several[static_cast<std::size_t>(Below(3))];
                    actual.push_back(RandomOf(OfColour(record.colour)));
                    Genotype known = space.GetGenotype(actual.back());
                    for (const int locus : {1, 2, 3}) { // C, E and G
                        const int any = loci.GetLocus(locus).openAllele;
                        // The second allele is open in each case and the first in half of them,
                        // which leaves doubt at the tied loci. The other two loci stay fully
                        // known, and that keeps the number of assignments down.
                        known[locus] = {Chance(0.5) ? any : known[locus].first, any};
                    }
                    record.genotype = known;
                } else if (kind == 0) {
                    record.colour =
                        Colour(Chance(0.5) ? "Ruby Eyed White (REW)" : "Black Eyed White (BEW)");
                    record.genotype = G(Chance(0.5) ? "aa -- -- -- --" : "A- -- -- -- --");
                    const std::vector<int>& allowed = OfColour(record.colour);
                    std::vector<int> fitting;
                    for (const int genotype : space.Allowing(*record.genotype)) {
                        // The search relies on OfColour listing genotype numbers in ascending
                        // order.
                        if (std::binary_search(allowed.begin(), allowed.end(), genotype)) {
                            fitting.push_back(genotype);
                        }
                    }
                    // When colour and pattern share no genotype, the pattern is dropped; otherwise
                    // this founder alone would make the register impossible.
                    if (fitting.empty()) {
                        record.genotype.reset();
                        fitting = allowed;
                    }
                    actual.push_back(RandomOf(fitting));
                } else {
                    actual.push_back(RandomOf(all));
                    record.genotype = FewOpen(actual.back());
                }
            } else {
                // Both parents come from lower indexes, which rules out cycles. Sex is ignored, so
                // an animal may be sire of one and dam of another. Drawing the same animal twice
                // leaves the dam unrecorded.
                record.sire = Below(animal);
                record.dam = Below(animal);
                if (record.dam == record.sire || Chance(0.15)) {
                    record.dam = -1;
                }
                // An unrecorded dam gets a random genotype from all of them, in line with the flat
                // prior that the enumeration sums over.
                const int other = record.dam >= 0 ? actual[record.dam] : RandomOf(all);
                actual.push_back(Transmitted(actual[record.sire], other));
                // Of ten kinds, six record the true colour, one a partly open genotype and one a
                // random colour that may contradict the relatives; the last two leave the record
                // blank.
                const int kind = Below(10);
                if (kind < 6) {
                    record.colour = colours.MatchColour(space.GetGenotype(actual.back()));
                } else if (kind == 6) {
                    record.genotype = FewOpen(actual.back());
                } else if (kind == 7) {
                    record.colour = Below(colours.GetUndefinedColour());
                }
            }
            pedigree.push_back(record);
        }
        shuffled = Chance(0.3);
        if (shuffled) {
            std::vector<int> place(pedigree.size());
            std::iota(place.begin(), place.end(), 0);
            std::shuffle(place.begin(), place.end(), random);
            Pedigree moved(pedigree.size());
            for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
                PedigreeAnimal record = pedigree[animal];
                // Parent indexes have to move with the animals. If place is {2, 0, 1}, animal 0
                // goes to index 2 and a young with sire 0 gets sire 2. Young may now stand before
                // their parents.
                record.sire = record.sire >= 0 ? place[record.sire] : -1;
                record.dam = record.dam >= 0 ? place[record.dam] : -1;
                moved[place[animal]] = record;
            }
            pedigree = moved;
        }
        return pedigree;
    }
    // Compares the colony's answers and a next young's colours with enumeration, and with
    // findFirst the first impossible animal; false when the register has too many assignments
    // to enumerate.
    bool Compare(const Pedigree& pedigree, bool findFirst, bool& possible) {
        const int sire = Below(static_cast<int>(pedigree.size()));
        // The offset of 1 to n - 1 keeps the dam different from the sire: with three animals and
        // sire 2 the result is 0 or 1.
        const int dam = (sire + 1 + Below(static_cast<int>(pedigree.size()) - 1)) %
                        static_cast<int>(pedigree.size());
        const CBruteForce brute(space, colours, pedigree, {sire, dam});
        if (!brute.IsFinished()) {
            return false;
        }
        const CColonyInference colony(space, colours, pedigree);
        possible = brute.GetTotal() != 0;
        if (!possible) {
            EXPECT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Impossible);
            if (findFirst) {
                // The first prefix of the file that enumeration finds impossible.
                int first = 0;
                // The loop ends at the whole register at the latest, whose total is known to be
                // zero. Cutting a prefix needs parents before their young, so callers ask for this
                // on unshuffled registers. The pair {0, 0} is just a valid index, as the next
                // young is not read.
                for (;; ++first) {
                    const Pedigree prefix(pedigree.begin(), pedigree.begin() + first + 1);
                    if (CBruteForce(space, colours, prefix, {0, 0}).GetTotal() == 0) {
                        break;
                    }
                }
                EXPECT_EQ(colony.GetImpossibleAnimal(), first);
            }
            return true;
        }
        EXPECT_EQ(colony.GetOutcome(), CColonyInference::Outcome::Answered);
        // Without an answer there are no posteriors to compare. Returning true is enough, as the
        // failed expectation above ends the caller's loop.
        if (colony.GetOutcome() != CColonyInference::Outcome::Answered) {
            return true;
        }
        for (int animal = 0; animal < static_cast<int>(pedigree.size()); ++animal) {
            const CAnimalPosterior posterior = colony.GetPosterior(animal);
            // Genotypes that the posterior does not list count as zero, so one left out by mistake
            // shows up against its enumerated probability.
            std::vector<mpq_class> got(972, 0);
            for (const ItemProbability& item : posterior.GetGenotypes()) {
                got[item.item] = item.probability;
            }
            for (int genotype = 0; genotype < 972; ++genotype) {
                EXPECT_EQ(got[genotype], brute.GetProbability(animal, genotype))
                    << "animal " << animal << " genotype " << genotype;
                // Stops at the first difference, as one wrong animal could otherwise print
                // hundreds of messages.
                if (got[genotype] != brute.GetProbability(animal, genotype)) {
                    return true;
                }
            }
            ExpectWhole(posterior);
        }
        CPairPlanner planner(colony, colours);
        std::vector<mpq_class> next(44, 0);
        for (const ItemProbability& item : planner.GetNextColours(sire, dam)) {
            next[item.item] = item.probability;
        }
        for (int colour = 0; colour < 44; ++colour) {
            EXPECT_EQ(next[colour], brute.GetNext(colour)) << "colour " << colour;
        }
        return true;
    }
};

TEST_F(BruteForceTest, EveryAnswerAndTheNextYoungEqualEnumeratingEveryAssignment) {
    int possible = 0;
    int impossible = 0;
    // Registers too large to enumerate count for neither side, so 120 are really compared. A
    // failure ends the loop early.
    while (possible + impossible < 120 && !HasFailure()) {
        bool shuffled = false;
        const Pedigree pedigree = RandomRegister(shuffled);
        bool answered = false;
        if (Compare(pedigree, !shuffled, answered)) {
            ++(answered ? possible : impossible);
        }
    }
    // Guards the test itself: without enough impossible registers, that branch of Compare would
    // hardly be exercised.
    EXPECT_GT(impossible, 5);
}

// Several animals of colours of several boxes, related to each other, and young of theirs
// whose loci they tie without a record of their own.
TEST_F(BruteForceTest, LociTiedByAnimalsOfSeveralBoxesEqualEnumeratingEveryAssignment) {
    int tied = 0;
    int compared = 0;
    while (compared < 60 && !HasFailure()) {
        bool shuffled = false;
        const Pedigree pedigree = RandomRegister(shuffled, true);
        bool answered = false;
        // Compare has to run first, as it sets answered. Impossible registers are passed over
        // because they have no calibration to inspect below.
        if (!Compare(pedigree, false, answered) || !answered) {
            continue;
        }
        ++compared;
        const CColonyInference colony(space, colours, pedigree);
        for (int group = 0; group < colony.GetGroups().GetGroupCount(); ++group) {
            const CLocusVariables& variables = colony.GetCalibration(group).GetVariables();
            int boxes = 0;
            for (int animal = 0; animal < static_cast<int>(pedigree.size()); ++animal) {
                boxes += variables.HasBoxVariable(animal);
            }
            // Counts groups, not registers, in which more than one animal has a box variable; one
            // register can add several.
            tied += boxes > 1;
        }
    }
    // Makes sure the random registers really produced the case under test, and did not pass merely
    // because it never came up.
    EXPECT_GT(tied, 20);
}

} // namespace
