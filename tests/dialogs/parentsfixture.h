#pragma once

#include "dialogs/parentscontrols.h"
#include "dialogs/parentsdlg.h"
#include "genetics/model.h"
#include "resources/resourceset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The program's objects as main builds them, and the English set from the build's
// VlmLocal.rcc beside the German one compiled in.
class ParentsFixture : public ::testing::Test {
protected:
    static const CResourceSet& German() {
        static const CResourceSet set = CResourceSet::BuiltIn();
        return set;
    }
    static const CResourceSet& English() {
        static const CResourceSet set = CResourceSet::Select(TAMRIK_BINARY_DIR "/bin");
        return set;
    }
    static DialogTexts Texts(const CResourceSet& set) {
        DialogTexts texts;
        EXPECT_TRUE(set.LoadDialog(IDD_PARENTS, texts));
        return texts;
    }

    // Opens the dialog as the user sees it: shown, active, the focus on OK.
    CParentsDlg& Open(const CResourceSet& set = German()) {
        m_dialog = std::make_unique<CParentsDlg>(model, settings, Texts(set));
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }

    QAbstractButton* Button(int id) const { return m_dialog->Template().Get<QAbstractButton>(id); }
    QComboBox* Combo(int parent) const {
        return m_dialog->Template().Get<QComboBox>(parents.GetComboId(parent));
    }
    // A click where the control takes it: a radio button on its indicator and text only.
    void Click(int id) const {
        QAbstractButton* button = Button(id);
        const QPoint at = qobject_cast<QRadioButton*>(button)
                              ? QPoint(button->height() / 2, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Puts the focus into the parent's colour field and types text after clearing it.
    void Type(int parent, const QString& text) const {
        QComboBox* combo = Combo(parent);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), text);
    }
    static bool HasFocus(const QWidget* control) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    void PressTab() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    int Colour(const char* name, Language language = LanguageGerman) const {
        return model.theColourTable.FindColour(name, language);
    }
    std::string Name(int colour) const { return model.theColourTable.GetColourName(colour); }
    std::string Field(int parent) const { return Combo(parent)->lineEdit()->text().toStdString(); }

    // The genotype that the allele buttons show, read back through the buttons' numbers.
    Genotype Shown(int parent) const {
        Genotype shown{};
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            int onFirst = 0;
            int onSecond = 0;
            for (int k = 0; k <= model.theLocusTable.GetLocus(locus).alleleCount; ++k) {
                const RadioIds ids = parents.GetRadioIds(parent, locus, k);
                if (Button(ids.firstColumn)->isChecked()) {
                    shown[locus].first = k;
                    ++onFirst;
                }
                if (Button(ids.secondColumn)->isChecked()) {
                    shown[locus].second = k;
                    ++onSecond;
                }
            }
            EXPECT_EQ(onFirst, 1) << "locus " << locus;
            EXPECT_EQ(onSecond, 1) << "locus " << locus;
        }
        const bool spotted =
            Button(parents.GetRadioIds(parent, kSpottingLocus, 0).firstColumn)->isChecked();
        EXPECT_NE(spotted,
                  Button(parents.GetRadioIds(parent, kSpottingLocus, 1).firstColumn)->isChecked());
        shown[kSpottingLocus] = spotted ? AllelePair{0, 1} : AllelePair{1, 1};
        return shown;
    }
    // The parent's genotype with the spotting pair as the two buttons can show it.
    Genotype AsShown(int parent) const {
        Genotype genotype = parents.GetGenotype(parent);
        const AllelePair spotting = genotype[kSpottingLocus];
        genotype[kSpottingLocus] =
            spotting.first == 0 || spotting.second == 0 ? AllelePair{0, 1} : AllelePair{1, 1};
        return genotype;
    }
    std::string Text(const Genotype& genotype) const {
        return model.theLocusTable.FormatGenotype(genotype, true);
    }

    CListing listing;
    CSettings settings{1280, 1024};
    CModel model{listing, settings};
    CParentState& parents = model.theParentState;
    std::unique_ptr<CParentsDlg> m_dialog;
};
