/*
 * Words a register's problems by filling strings of the resource set with the problem's arguments.
 * FileError builds the place first, piece by piece, and then joins it with the reason.
 */
#include "colonyview/registermessages.h"

#include "register/registertext.h"
#include "report/messagetext.h"
#include "settings/stringsource.h"

#include <array>

QString CRegisterMessages::Reason(const FieldProblem& why) const {
    return QString::fromStdString(CRegisterText::Compose(
        why.problem, why.args, [this](int text) { return m_strings->String(StringOf(text)); }));
}

QString CRegisterMessages::FileError(const QString& file, const RegisterError& error) const {
    const auto fill = [this](int id, std::string value) {
        return CRegisterText::Fill(m_strings->String(id), std::span(&value, 1));
    };
    std::string place = fill(IDS_REGISTER_FILE, CMessageText::OneLine(file.toStdString()));
    if (error.line > 0) {
        place += fill(IDS_REGISTER_LINE, std::to_string(error.line));
    }
    if (!error.field.empty()) {
        place += fill(IDS_REGISTER_FIELD, CMessageText::Excerpt(error.field));
    }
    const std::array<std::string, 2> parts = {std::move(place), Reason(error).toStdString()};
    return QString::fromStdString(
        CRegisterText::Fill(m_strings->String(IDS_REGISTER_PLACED), parts));
}
