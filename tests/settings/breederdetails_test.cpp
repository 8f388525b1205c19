/*
 * Saves breeder details through one object and reads them back through a new one, so the values
 * must pass through the settings store that ScopeFixture sets up.
 */
#include "settings/breederdetails.h"

#include "scopefixture.h"
#include "settings/settings.h"

namespace {
class BreederDetailsTest : public ScopeFixture {
protected:
    CSettings settings{800, 800};
    CCapturingSink sink;
};

TEST_F(BreederDetailsTest, AreKeptAcrossRunsOneLineEach) {
    settings.m_installed = 1;
    EXPECT_TRUE(CBreederDetails(sink).Lines().isEmpty());
    {
        CBreederDetails details(sink);
        // The name loses its outer blanks. Lines() skips the empty second address line, while
        // GetAddress() still has kAddressLines entries.
        details.Set(" Gerda Sandmann ", {"Dünenweg 3", "", "12345 Sandhausen\nGermany"});
        ASSERT_TRUE(details.Save(settings));
    }
    const CBreederDetails next(sink);
    EXPECT_EQ(next.GetName(), "Gerda Sandmann");
    // A line break would end the header's line: it becomes a blank.
    EXPECT_EQ(next.Lines(),
              (QStringList{"Gerda Sandmann", "Dünenweg 3", "12345 Sandhausen Germany"}));
    EXPECT_EQ(next.GetAddress().size(), CBreederDetails::kAddressLines);
    EXPECT_TRUE(sink.m_shown.empty());
}

TEST_F(BreederDetailsTest, AreNotWrittenWithoutAnInstallation) {
    settings.m_installed = 0;
    CBreederDetails details(sink);
    details.Set("Gerda", {});
    // Skipping the write counts as success; the new object below shows that nothing was stored.
    EXPECT_TRUE(details.Save(settings));
    EXPECT_TRUE(CBreederDetails(sink).Lines().isEmpty());
}
} // namespace
