/*
 * Drives the parent-entry dialog with simulated clicks and keys and compares what its controls
 * show with what the model's parent state and the settings then hold. State is set before Open,
 * which builds a new dialog on the fixture's objects; these outlive the dialog, so a second Open
 * in one test starts from what the first left. Shown reads a genotype back from the checked
 * buttons, AsShown gives the stored one in the same reduced form, and the two are compared as
 * text. Parents count from 0 in calls, while their allele buttons are numbered from 1000 and from
 * 1100.
 */
#include "applicationfont.h"
#include "parentsfixture.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <vector>

namespace {

using ParentsDialog = ParentsFixture;

TEST_F(ParentsDialog, OpensWithTheParentsTogglesAndLanguageAsStored) {
    // Parent 1 with open alleles (Golden Agouti's pattern), parent 2 entered by hand.
    parents.SetGenotype(1, model.theColourTable.ParsePattern("aA c[h]C ee[f] -g Pp Spsp[+]"));
    settings.SetHomozygousButton(1, 1);
    // The language is chosen before opening, so the untouched default colour of parent 1,
    // Wildagouti in German, must appear as Golden Agouti.
    settings.SelectOutputLanguage(LanguageEnglish);
    Open();
    for (int parent = 0; parent < 2; ++parent) {
        EXPECT_EQ(Text(Shown(parent)), Text(AsShown(parent))) << parent;
        EXPECT_EQ(Field(parent), Name(parents.GetParentColour(parent)));
    }
    // Locus A has two columns of three buttons, A, a and the open allele: 1000 to 1002 are the
    // first column and 1003 to 1005 the second. A- therefore checks 1000 and 1005.
    EXPECT_TRUE(Button(1000)->isChecked()) << "A- shows A in the first column";
    EXPECT_TRUE(Button(1005)->isChecked()) << "A- shows its open allele on --";
    EXPECT_TRUE(Button(1135)->isChecked()) << "Sp sp(+)";
    EXPECT_FALSE(Button(IDC_HOMOZYGOUS_1)->isChecked());
    EXPECT_TRUE(Button(IDC_HOMOZYGOUS_2)->isChecked());
    EXPECT_FALSE(Button(IDC_LANGUAGE_1)->isChecked());
    EXPECT_TRUE(Button(IDC_LANGUAGE_2)->isChecked());
    EXPECT_EQ(Field(0), "Golden Agouti");
    EXPECT_EQ(QApplication::focusWidget(), Button(IDOK));
}

TEST_F(ParentsDialog, ListsEveryColourSortedWithoutRegardToCase) {
    Open();
    QComboBox* combo = Combo(0);
    ASSERT_EQ(combo->count(), model.theColourTable.GetColourCount());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < combo->count(); ++i) {
        // Comparing neighbours is enough, since the order carries over from pair to pair; equal
        // names would pass.
        EXPECT_LE(collator.compare(combo->itemText(i - 1), combo->itemText(i)), 0)
            << combo->itemText(i - 1).toStdString() << " before "
            << combo->itemText(i).toStdString();
    }
    EXPECT_GE(combo->findText("Altweiß [rubinrote Augen]"), 0);
}

TEST_F(ParentsDialog, AClickOnTheButtonThatIsOnChangesNothing) {
    Open();
    const Genotype before = parents.GetGenotype(0);
    Click(1000); // A, on for Golden Agouti's A-
    EXPECT_TRUE(Button(1000)->isChecked());
    EXPECT_EQ(Text(parents.GetGenotype(0)), Text(before));
    EXPECT_EQ(Field(0), "Wildagouti");
}

TEST_F(ParentsDialog, AlleleClicksFollowTheColourButSpottingNever) {
    Open();
    Click(1001); // a in both columns of A: aa is black
    Click(1004);
    // Pairs hold allele indexes: 1001 and 1004 are a in either column, and a is allele 1 after A
    // as 0, so the pair is 1, 1.
    EXPECT_EQ(parents.GetPair(0, 0), (AllelePair{1, 1}));
    EXPECT_FALSE(Button(1000)->isChecked());
    EXPECT_EQ(Field(0), "Schwarz");
    EXPECT_EQ(parents.GetParentColour(0), Colour("Schwarz"));
    const int colour = parents.GetParentColour(0);
    Click(1035); // Sp sp(+)
    // Sp is allele 0 of the spotting locus: the pair is stored, yet the colour must stay as noted
    // before the click.
    EXPECT_EQ(parents.GetPair(0, kSpottingLocus).first, 0);
    EXPECT_TRUE(Button(1035)->isChecked());
    EXPECT_FALSE(Button(1034)->isChecked());
    EXPECT_EQ(parents.GetParentColour(0), colour);
    EXPECT_EQ(Field(0), "Schwarz");
    // 1106 is 1100 + 6, the first button after the six of locus A: C in the first column of parent
    // 2.
    Click(1106); // parent 2 is not parent 1
    EXPECT_EQ(parents.GetParentColour(1), Colour("Wildagouti"));
    EXPECT_EQ(parents.GetPair(1, 1).first, 0);
}

TEST_F(ParentsDialog, TypingCompletesOnceExactlyOneNameBeginsWithTheText) {
    Open();
    Type(0, "Gold");
    EXPECT_EQ(Field(0), "Gold") << "three names begin with Gold; nothing happens yet";
    EXPECT_EQ(parents.GetParentColour(0), Colour("Wildagouti"));
    Type(0, "golDfu"); // completes at the f; the u goes over the completed rest
    EXPECT_EQ(Field(0), "Goldfuchs");
    // After golDf the field reads Goldfuchs with uchs selected; the typed u replaces that
    // selection and completion runs again, leaving chs selected.
    EXPECT_EQ(Combo(0)->lineEdit()->selectedText(), "chs");
    EXPECT_EQ(parents.GetParentColour(0), Colour("Goldfuchs"));
    EXPECT_EQ(Text(Shown(0)), Text(AsShown(0)));
    EXPECT_EQ(Text(parents.GetGenotype(0)),
              Text(model.theColourTable.GetColour(Colour("Goldfuchs")).patterns[0]));
}

TEST_F(ParentsDialog, LeavingTheFieldAppliesTheFirstNameOrPutsTheCurrentOneBack) {
    const struct {
        const char* typed;
        const char* colour; // the parent's colour afterwards
        const char* field;
    } cases[] = {
        {"Schw", "Schwarz", "Schwarz"}, // Schwarz and Schwarzaugen-Weiß: the first in order
        {"xyz", "Wildagouti", "Wildagouti"},
        {"", "Wildagouti", "Wildagouti"},
        {"   ", "Wildagouti", "Wildagouti"},
        {"wildag", "Wildagouti", "Wildagouti"}, // completed while typing
    };
    // Each case starts over with Wildagouti and a new dialog, because the parent state keeps what
    // the case before applied. Schw fits two names, so nothing completes while typing and leaving
    // the field picks the first; for xyz and for blank text the old name returns.
    for (const auto& c : cases) {
        parents.SetParentColour(0, Colour("Wildagouti"), false);
        Open();
        Type(0, c.typed);
        PressTab();
        // Type clicked into the first field, so Tab moves on to the second parent's field, and
        // this is the loss of focus under test.
        EXPECT_TRUE(HasFocus(Combo(1))) << c.typed;
        EXPECT_EQ(Name(parents.GetParentColour(0)), c.colour) << '"' << c.typed << '"';
        EXPECT_EQ(Field(0), c.field) << '"' << c.typed << '"';
        EXPECT_EQ(Text(Shown(0)), Text(AsShown(0)));
    }
}

TEST_F(ParentsDialog, LeavingWithThePrefixOfTheCurrentColourKeepsTheText) {
    parents.SetParentColour(0, Colour("Schwarz"), false);
    Open();
    Click(1010); // CC: still Schwarz, but not its pattern C-
    const Genotype entered = parents.GetGenotype(0);
    // Schw is a beginning of the current colour's own name, so leaving must not apply Schwarz
    // again: that would store its first pattern and turn the entered CC back into C-.
    Type(0, "Schw");
    PressTab();
    EXPECT_EQ(Field(0), "Schw");
    EXPECT_EQ(Text(parents.GetGenotype(0)), Text(entered));
}

TEST_F(ParentsDialog, OpeningTheListIsNoFocusLoss) {
    Open();
    Type(0, "Schw");
    Combo(0)->showPopup();
    ASSERT_TRUE(Combo(0)->view()->isVisible());
    // The popup takes the focus from the field; were that treated as leaving, Schw would already
    // have become Schwarz.
    EXPECT_EQ(parents.GetParentColour(0), Colour("Wildagouti"));
    Combo(0)->hidePopup();
    EXPECT_EQ(parents.GetParentColour(0), Colour("Wildagouti"));
}

TEST_F(ParentsDialog, ChoosingFromTheListAppliesTheColour) {
    settings.SetHomozygousButton(0, 1);
    Open();
    QComboBox* combo = Combo(0);
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    // Down in the field moves to the next item, as a choice.
    const int item = combo->currentIndex();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    // The name is read from the list, one below the item that was current, so the test needs
    // Wildagouti not to be the last entry.
    const std::string chosen = combo->itemText(item + 1).toStdString();
    const int colour = model.theColourTable.FindColourByName(chosen);
    // With the toggle on: the first pattern made homozygous, named by its own colour.
    Genotype expected{};
    const Genotype& pattern = model.theColourTable.GetColour(colour).patterns[0];
    for (int locus = 0; locus < kLocusCount; ++locus) {
        expected[locus] = model.theLocusTable.HomozygousPair(pattern[locus], locus);
    }
    EXPECT_EQ(Text(parents.GetGenotype(0)), Text(expected)) << chosen;
    // Filling the open alleles can turn the chosen pattern into another colour, so the expected
    // colour is matched from the genotype and not taken from the chosen name.
    EXPECT_EQ(parents.GetParentColour(0), model.theColourTable.MatchColour(expected));
    EXPECT_EQ(Field(0), Name(parents.GetParentColour(0)));
}

TEST_F(ParentsDialog, HomozygousToggleFillsTheOpenAllelesAndRestoresThem) {
    Open();
    Click(IDC_HOMOZYGOUS_1);
    EXPECT_EQ(settings.GetHomozygousButton(0), 1);
    // Fourteen characters is the length of AA CC EE GG PP, five pairs and four spaces; what
    // follows, the spotting pair, is not compared.
    EXPECT_EQ(Text(parents.GetGenotype(0)).substr(0, 14),
              Text(model.theColourTable.ParsePattern("AA CC EE GG PP")).substr(0, 14));
    EXPECT_EQ(Text(Shown(0)), Text(AsShown(0)));
    EXPECT_EQ(Field(0), "Wildagouti");
    Click(IDC_HOMOZYGOUS_1);
    EXPECT_EQ(settings.GetHomozygousButton(0), 0);
    EXPECT_EQ(Text(parents.GetGenotype(0)),
              Text(model.theColourTable.GetColour(Colour("Wildagouti")).patterns[0]));
    EXPECT_TRUE(Button(1005)->isChecked());
    EXPECT_EQ(settings.GetHomozygousButton(1), 0);
}

TEST_F(ParentsDialog, NextPatternStepsThroughTheColoursPatterns) {
    Open();
    EXPECT_FALSE(Button(IDC_NEXT_PATTERN_1)->isEnabled()) << "Wildagouti has one pattern";
    Type(0, "Altweiß");
    const int colour = Colour("Altweiß [rubinrote Augen]");
    ASSERT_EQ(parents.GetParentColour(0), colour);
    const std::vector<Genotype>& patterns = model.theColourTable.GetColour(colour).patterns;
    // The loop reads patterns up to index 3, so a different count has to stop the test here.
    ASSERT_EQ(patterns.size(), 4u);
    EXPECT_TRUE(Button(IDC_NEXT_PATTERN_1)->isEnabled());
    // Typing the name applied pattern 0; four clicks go through 1, 2 and 3 and wrap round to 0.
    for (const int expected : {1, 2, 3, 0}) {
        Click(IDC_NEXT_PATTERN_1);
        EXPECT_EQ(Text(parents.GetGenotype(0)), Text(patterns[expected])) << expected;
        EXPECT_EQ(Text(Shown(0)), Text(AsShown(0)));
        EXPECT_EQ(parents.GetParentColour(0), colour);
    }
    EXPECT_FALSE(Button(IDC_NEXT_PATTERN_2)->isEnabled());
}

TEST_F(ParentsDialog, LanguageButtonsRefillBothListsAndKeepTheColours) {
    parents.SetParentColour(1, Colour("Topas"), false);
    Open();
    Click(IDC_LANGUAGE_1); // already on
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageGerman);
    EXPECT_TRUE(Button(IDC_LANGUAGE_1)->isChecked());
    EXPECT_EQ(Field(1), "Topas");
    Type(0, "Schw");
    // The mouse click first takes the focus from the field, which applies Schwarz as the first
    // name for Schw, and then switches the language, so the field is refilled with Black.
    Click(IDC_LANGUAGE_2);
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish);
    EXPECT_TRUE(Button(IDC_LANGUAGE_2)->isChecked());
    EXPECT_FALSE(Button(IDC_LANGUAGE_1)->isChecked());
    EXPECT_EQ(Field(0), "Black") << "the click left the field and applied Schw first";
    EXPECT_EQ(Field(1), "Topaz");
    EXPECT_GE(Combo(0)->findText("Golden Agouti"), 0);
    EXPECT_LT(Combo(1)->findText("Wildagouti"), 0);
    Click(IDC_LANGUAGE_1);
    EXPECT_EQ(Field(1), "Topas");
    EXPECT_EQ(parents.GetParentColour(1), Colour("Topas"));
}

TEST_F(ParentsDialog, TabVisitsTheTabStopsInTemplateOrder) {
    Open();
    std::vector<int> visited;
    // Open leaves the focus on OK, so the first Tab reaches Cancel. Six stops are enabled; two
    // further presses show that the order wraps round.
    for (int i = 0; i < 8; ++i) {
        PressTab();
        for (const int id : {IDOK, IDCANCEL, IDC_COLOUR_1, IDC_COLOUR_2, IDC_HOMOZYGOUS_1,
                             IDC_NEXT_PATTERN_1, IDC_HOMOZYGOUS_2, IDC_NEXT_PATTERN_2}) {
            QWidget* control = m_dialog->Template().Control(id);
            // A focused colour field is the line edit inside its combo box, which HasFocus accepts
            // as well. A stop outside the list adds nothing, which leaves visited short and fails
            // the comparison.
            if (HasFocus(control)) {
                visited.push_back(id);
            }
        }
    }
    // The next-pattern buttons are disabled for Wildagouti and skipped.
    EXPECT_EQ(visited, (std::vector<int>{IDCANCEL, IDC_COLOUR_1, IDC_COLOUR_2, IDC_HOMOZYGOUS_1,
                                         IDC_HOMOZYGOUS_2, IDOK, IDCANCEL, IDC_COLOUR_1}));
}

TEST_F(ParentsDialog, EachSetsTextsReadWholeInTheirControls) {
    const struct {
        const CResourceSet* set;
        const char* cancel;
        const char* frame2;
        const char* homozygous;
        const char* language2;
    } cases[] = {{&German(), "Abbruch", "Elterntier 2", "X / -", "Englisch"},
                 {&English(), "Cancel", "Parent 2", "- / X", "English"}};
    // The desktop's font, and larger ones a user may choose.
    const QFont standard = QApplication::font();
    for (const double points : {standard.pointSizeF(), 12.0, 16.0}) {
        const CApplicationFont font(points);
        for (const auto& c : cases) {
            Open(*c.set);
            SCOPED_TRACE(points);
            EXPECT_EQ(m_dialog->font().pointSizeF(), points);
            EXPECT_EQ(m_dialog->windowTitle(), "Velmora");
            EXPECT_EQ(Button(IDCANCEL)->text(), c.cancel);
            EXPECT_EQ(m_dialog->Template().Get<QGroupBox>(IDC_PARENT_FRAME_2)->title(), c.frame2);
            EXPECT_EQ(Button(IDC_HOMOZYGOUS_1)->text(), c.homozygous);
            EXPECT_EQ(Button(IDC_HOMOZYGOUS_2)->text(), c.homozygous);
            EXPECT_EQ(Button(IDC_LANGUAGE_2)->text(), c.language2);
            EXPECT_EQ(Button(1134)->text(), "sp(+) sp(+)");
            EXPECT_EQ(Button(1007)->text(), "c(b)");
            // Every button's text fits the room its style gives it, at the unchanged font.
            const QFontMetrics metrics(m_dialog->font());
            for (QAbstractButton* button : m_dialog->findChildren<QAbstractButton*>()) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.rect = QRect(QPoint(), button->size());
                const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
                // Asks the style for the part of the button left for its text, which for a radio
                // button excludes the round indicator.
                const QRect room = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option,
                    button);
                EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width())
                    << button->text().toStdString();
                EXPECT_LE(metrics.height(), room.height()) << button->text().toStdString();
                EXPECT_TRUE(m_dialog->rect().contains(button->geometry()));
            }
            // Parent 2's buttons lie 100 units below parent 1's, the spotting pair at 305.
            const CDialogTemplate& layout = m_dialog->Template();
            for (int n = 0; n < kButtonCount; ++n) {
                const QRect one = layout.Control(1000 + n)->geometry();
                const QRect two = layout.Control(1100 + n)->geometry();
                EXPECT_EQ(two.x(), one.x());
                EXPECT_NEAR(two.y() - one.y(), layout.ToPixels({0, 0, 0, 100}).height(), 1);
            }
            // Given in dialog units: parent 2's pair lies at 150 and 165, which by the offset of
            // 100 puts parent 1's at 50 and 65.
            EXPECT_EQ(layout.Control(1134)->geometry(), layout.ToPixels({305, 150, 40, 10}));
            EXPECT_EQ(layout.Control(1135)->geometry(), layout.ToPixels({305, 165, 40, 10}));
        }
    }
}

} // namespace
