/*
 * Checks the lists of states that CLocusGroups leaves to each animal once impossible ones are
 * dropped. For registers bred from fixed seeds the test takes each locus group and each young with
 * a recorded parent, tries the combinations of sire, dam and young states one by one, and expects
 * each listed state to occur in at least one that works.
 */
#include "../register/registerfixture.h"
#include "registergenerator.h"

#include "pedigree/locusgroups.h"

#include <numeric>
#include <set>

namespace {
using LocusGroupsTest = RegisterFixture;

// Whether a young of the two parents' states (dam -1: not recorded) can have the young's.
bool CanHave(const CLocusGroups& groups, int group, int sire, int dam, int young) {
    // One locus with a count of 0 is enough to rule the young's state out; how large a count above
    // 0 is does not matter.
    for (const int locus : groups.GetLoci(group)) {
        const int youngPair = groups.GetPairOf(young, locus);
        const int sirePair = groups.GetPairOf(sire, locus);
        const unsigned count =
            dam < 0 ? groups.GetCountFromOne(locus, sirePair, youngPair)
                    : groups.GetCount(locus, sirePair, groups.GetPairOf(dam, locus), youngPair);
        if (count == 0) {
            return false;
        }
    }
    return true;
}

// After the elimination no family small enough to be looked at leaves a state of one of its
// animals without states of the others to go with it, however far a drop had to travel
// through the pedigree: registers of many generations, bought-in mates and mates within the
// colony.
TEST_F(LocusGroupsTest, EveryFamilyLookedAtAllowsEachStateLeftToItsAnimals) {
    for (const bool boughtIn : {true, false}) {
        for (const std::uint64_t seed : {1, 2, 3}) {
            RegisterShape shape;
            shape.seed = seed;
            shape.boughtInMates = boughtIn;
            const auto colony = Read(CRegisterGenerator(loci, colours, shape).Generate());
            ASSERT_TRUE(colony);
            const Pedigree pedigree = colony->GetPedigree();
            const CLocusGroups groups(space, colours, pedigree);
            int families = 0;
            for (int group = 0; group < groups.GetGroupCount(); ++group) {
                // Stands in for the states of a mate that is not recorded: the full number of the
                // group's states enters the size limit below, though CanHave then gets -1
                // whichever state the loop is at.
                std::vector<int> anyState(static_cast<std::size_t>(groups.GetStateCount(group)));
                std::iota(anyState.begin(), anyState.end(), 0);
                for (std::size_t young = 0; young < pedigree.size(); ++young) {
                    const PedigreeAnimal& record = pedigree[young];
                    // A lone recorded parent takes the sire's place. With sire -1 and dam 5 the
                    // family is read as sire 5 and dam -1; a founder ends up with sire -1 and is
                    // skipped.
                    const int sire = record.sire >= 0 ? record.sire : record.dam;
                    const int dam = record.sire >= 0 ? record.dam : -1;
                    if (sire < 0) {
                        continue;
                    }
                    const std::vector<int>& sires = groups.GetStates(group, sire);
                    const std::vector<int>& dams =
                        dam >= 0 ? groups.GetStates(group, dam) : anyState;
                    if (sires.size() * dams.size() > CLocusGroups::kMaxParentStates) {
                        continue;
                    }
                    ++families;
                    const std::vector<int>& youngs =
                        groups.GetStates(group, static_cast<int>(young));
                    std::set<int> sireSeen;
                    std::set<int> damSeen;
                    std::set<int> youngSeen;
                    for (const int s : sires) {
                        for (const int d : dams) {
                            for (const int y : youngs) {
                                if (CanHave(groups, group, s, dam >= 0 ? d : -1, y)) {
                                    sireSeen.insert(s);
                                    damSeen.insert(d);
                                    youngSeen.insert(y);
                                }
                            }
                        }
                    }
                    // The sets hold only states taken from the lists, so equal sizes mean that no
                    // state was left without partners; 5 listed states with 4 seen would fail.
                    EXPECT_EQ(sireSeen.size(), sires.size()) << "seed " << seed << " " << young;
                    EXPECT_EQ(youngSeen.size(), youngs.size()) << "seed " << seed << " " << young;
                    if (dam >= 0) {
                        EXPECT_EQ(damSeen.size(), dams.size()) << "seed " << seed << " " << young;
                    }
                }
            }
            // Keeps the test from passing on next to nothing, should the size limit skip nearly
            // every family.
            EXPECT_GT(families, 100);
        }
    }
}
} // namespace
