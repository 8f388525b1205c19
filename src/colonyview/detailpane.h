#pragma once

#include "colonyview/colonyworker.h"
#include "colonyview/fittedtree.h"

#include <QWidget>

#include <string>
#include <unordered_map>

class CRegister;
class CResourceSet;
class CColourTable;
class CPedigreePicture;
class CTestMatePane;
class QLabel;
class QProgressBar;

// The selected animal: its swatch and colour, its parents, mates and young, and, from the
// last answer of the inference, its pairs at each locus with bars (the exact fraction in the
// tool tip), its most probable genotypes, its test matings, and its pedigree. While a newer answer
// is worked out, or when the register became impossible or too hard, the pane says so and greys the
// last answer.
class CDetailPane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownGenotypes = 10;

    CDetailPane(const CResourceSet& resources, const CColourTable& colours,
                QWidget* parent = nullptr);

    // The animal (-1 for none) of the register as it is now.
    void ShowAnimal(const CRegister& colony, int animal);
    void SetBusy();
    // The thousandths of the work done, -1 while unknown: the busy bar shows them.
    void SetProgress(int permille);
    void SetAnswer(const ColonyAnswer& answer, const CRegister& colony);
    void SetFailed();
    // No answer is worked out, for the reason given; the last one greyed.
    void SetWaiting(const QString& reason);

    QTreeWidget& Pairs() const { return *m_pairs; }
    QTreeWidget& Genotypes() const { return *m_genotypes; }
    const QLabel& Status() const { return *m_status; }
    const QProgressBar& BusyBar() const { return *m_busy; }
    CPedigreePicture& Pedigree() const { return *m_pedigree; }
    CTestMatePane& TestMates() const { return *m_testMates; }
    bool IsStale() const { return m_stale; }

private:
    void ShowStatus(const QString& text, bool busy, bool stale);
    void FillAnswer();
    void Fill();
    // The test matings of the animal shown with the living animals of the register that may be
    // its mates, from the last answer.
    void ShowTestMates(const CRegister& colony);
    QString Text(int id) const;

    const CResourceSet& m_resources;
    const CColourTable& m_colours;
    ColonyAnswer m_answer;                              // the last one answered
    std::unordered_map<std::string, int> m_answerIndex; // of each id in it
    std::string m_id;                                   // of the animal shown
    bool m_stale = false;
    QLabel* m_status;
    QProgressBar* m_busy;
    QLabel* m_swatch;
    QLabel* m_title;
    QLabel* m_relations;
    CFittedTree* m_pairs;
    CFittedTree* m_genotypes;
    QLabel* m_pairsHeading = nullptr;
    QLabel* m_genotypesHeading = nullptr;
    CPedigreePicture* m_pedigree;
    CTestMatePane* m_testMates;
};
