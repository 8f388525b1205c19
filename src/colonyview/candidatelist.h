#pragma once

#include "register/sex.h"

#include <QWidget>

#include <set>
#include <string>

class CRegister;
class QLineEdit;
class QListWidget;
class QPushButton;

// The planner's candidates of one side: the animals of that sex, or only the living, each with a
// check box (all checked at first, an unchecked one kept unchecked as the register changes), a
// filter by id and All and None for those shown.
class CCandidateList final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownRows = 5;

    CCandidateList(const QString& heading, const QString& filter, const QString& all,
                   const QString& none, QWidget* parent = nullptr);

    // The animals of the register of the sex given, only the living where asked.
    void Fill(const CRegister& colony, Sex sex, bool livingOnly);
    std::set<std::string> Checked() const;

    QListWidget& List() const { return *m_list; }
    QLineEdit& Filter() const { return *m_filter; }
    QPushButton& All() const { return *m_all; }
    QPushButton& None() const { return *m_none; }

signals:
    // A box checked or unchecked.
    void Changed();

private:
    void CheckShown(bool checked);

    QLineEdit* m_filter;
    QListWidget* m_list;
    QPushButton* m_all;
    QPushButton* m_none;
};
