#pragma once

#include "colonyview/colonystrings.h"
#include "register/register.h"

#include <QString>

class CStringSource;

// A register's problems in the words of the resource set, as the colony window shows them:
// the reason of a refused edit, and the line of a register that cannot be opened.
class CRegisterMessages {
public:
    explicit CRegisterMessages(const CStringSource& strings) : m_strings(&strings) {}

    // The string of a problem or loop phrase.
    static constexpr int StringOf(int text) { return IDS_REGISTER_PROBLEM + text; }

    QString Reason(const FieldProblem& why) const;
    QString Reason(const RegisterError& error) const { return Reason({error.problem, error.args}); }
    // The file's name, the line and the field where they are known, and the reason.
    QString FileError(const QString& file, const RegisterError& error) const;

private:
    const CStringSource* m_strings;
};
