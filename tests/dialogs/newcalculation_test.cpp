/*
 * Drives NewCalculation from the inside: Run queues a user script, opens the modal dialog and
 * hands back its result once the script has ended it. The tests then compare three things that
 * outlive the dialog: the parents, the settings and the listing. An accepted dialog must have
 * written the same lines as ReportOn, which calculates the same genotypes on separate objects; a
 * cancelled one must have written none but kept the parents.
 */
#include "dialogs/newcalculation.h"

#include "parentsfixture.h"

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives NewCalculation: user acts on the dialog once it is up and ends it.
class NewCalculationTest : public ParentsFixture {
protected:
    int Run(std::function<void(CParentsDlg&)> user, const CResourceSet& set = German()) {
        bool ran = false;
        // The timer has to be queued before NewCalculation, which returns only after the dialog
        // has ended. That is also why the lambda can hold references to ran and user.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CParentsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            user(*dialog);
            // A script that forgets to end the dialog would hang the test run in its event loop,
            // so this records a failure and rejects the dialog.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the user left the dialog open";
                dialog->reject();
            }
        });
        const int result = NewCalculation(model, settings, set, nullptr);
        EXPECT_TRUE(ran);
        return result;
    }

    QAbstractButton* Button(CParentsDlg& dialog, int id) const {
        return dialog.Template().Get<QAbstractButton>(id);
    }

    std::vector<std::string> Lines(const CListing& from) const {
        std::vector<std::string> lines;
        for (int i = 0; i < from.GetLineCount(); ++i) {
            lines.emplace_back(from.GetLine(i));
        }
        return lines;
    }

    // The report of a fresh set of objects on the given parents, as the program writes it.
    std::vector<std::string> ReportOn(const Genotype& first, const Genotype& second) const {
        // Own listing, settings and model, so nothing left in the fixture's objects can reach the
        // expected report. Only the output language is carried over, as it decides the wording.
        // Calculate writes into other through reference.
        CListing other;
        CSettings otherSettings{1280, 1024};
        otherSettings.SelectOutputLanguage(settings.GetOutputLanguage());
        CModel reference(other, otherSettings);
        reference.theParentState.SetGenotype(0, first);
        reference.theParentState.SetGenotype(1, second);
        reference.theParentState.Calculate();
        return Lines(other);
    }
};

TEST_F(NewCalculationTest, OkCalculatesTheParentsAsShownAndTracksTheWindow) {
    settings.m_trackWindow = 1;
    Genotype shown{};
    const int result = Run([&](CParentsDlg& dialog) {
        EXPECT_EQ(settings.m_trackWindow, 0) << "tracking is off while the dialog is open";
        QTest::mouseClick(Button(dialog, 1104), Qt::LeftButton); // parent 2: Aa
        QTest::mouseClick(Button(dialog, 1135), Qt::LeftButton); // spotted
        // Read after both clicks and before OK, so the report is held against what the dialog
        // showed at that moment.
        shown = parents.GetGenotype(1);
        QTest::mouseClick(Button(dialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(settings.m_trackWindow, 1);
    ASSERT_GT(listing.GetLineCount(), 0);
    EXPECT_EQ(Lines(listing), ReportOn(parents.GetGenotype(0), shown));
}

TEST_F(NewCalculationTest, EndingTheDialogTakesWhatTheFocusedFieldHolds) {
    const struct {
        const char* typed;
        Qt::Key key;
        int result;
        const char* colour;
    } cases[] = {{"Schw", Qt::Key_Return, 1, "Schwarz"}, // completed on Enter
                 {"topa", Qt::Key_Return, 1, "Topas"},   // completed while typing
                 {"Schw", Qt::Key_Escape, 0, "Schwarz"}, // kept for the next dialog
                 {"xyz", Qt::Key_Return, 1, "Wildagouti"}};
    for (const auto& c : cases) {
        // Each round starts from the same colour, because the Escape round also leaves its colour
        // behind. The last row depends on it: "xyz" completes to no colour, so the parent must
        // still be Wildagouti.
        parents.SetParentColour(0, Colour("Wildagouti"), false);
        listing.Clear();
        const int result = Run([&](CParentsDlg& dialog) {
            QComboBox* combo = dialog.Template().Get<QComboBox>(IDC_COLOUR_1);
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), c.typed);
            QTest::keyClick(combo->lineEdit(), c.key);
        });
        EXPECT_EQ(result, c.result) << c.typed;
        EXPECT_EQ(parents.GetParentColour(0), Colour(c.colour)) << c.typed;
        const Genotype& pattern = model.theColourTable.GetColour(Colour(c.colour)).patterns[0];
        EXPECT_EQ(Text(parents.GetGenotype(0)), Text(pattern)) << c.typed;
        if (c.result == 1) {
            EXPECT_EQ(Lines(listing), ReportOn(pattern, parents.GetGenotype(1))) << c.typed;
        } else {
            EXPECT_EQ(listing.GetLineCount(), 0) << c.typed;
        }
    }
}

TEST_F(NewCalculationTest, CancelKeepsTheChangedParentsForTheNextDialog) {
    const std::vector<std::function<void(CParentsDlg&)>> cancels = {
        [](CParentsDlg& dialog) {
            QTest::mouseClick(dialog.Template().Get<QAbstractButton>(IDCANCEL), Qt::LeftButton);
        },
        [](CParentsDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](CParentsDlg& dialog) { dialog.close(); },
    };
    for (std::size_t i = 0; i < cancels.size(); ++i) {
        settings.m_trackWindow = 1;
        // Each round clicks the allele that the round before did not. Rounds 0, 1 and 2 click
        // buttons 1001, 1000 and 1001 and so leave 1, 0 and 1 in the pair; the homozygous button,
        // clicked once a round, goes on, off and on. The last round therefore leaves both buttons
        // checked for the dialog opened after the loop.
        const int allele = static_cast<int>(i) % 2; // A or a in parent 1's first column
        const int result = Run([&](CParentsDlg& dialog) {
            QTest::mouseClick(Button(dialog, IDC_HOMOZYGOUS_2), Qt::LeftButton);
            QTest::mouseClick(Button(dialog, 1000 + 1 - allele), Qt::LeftButton);
            cancels[i](dialog);
        });
        EXPECT_EQ(result, 0) << i;
        EXPECT_EQ(settings.m_trackWindow, 0) << i;
        EXPECT_EQ(listing.GetLineCount(), 0) << i;
        EXPECT_EQ(parents.GetPair(0, 0).first, 1 - allele) << i;
        EXPECT_EQ(settings.GetHomozygousButton(1), i % 2 == 0 ? 1 : 0) << i;
    }
    // The next dialog opens with them.
    Run([&](CParentsDlg& dialog) {
        EXPECT_TRUE(Button(dialog, 1001)->isChecked());
        EXPECT_TRUE(Button(dialog, IDC_HOMOZYGOUS_2)->isChecked());
        dialog.reject();
    });
}

} // namespace
