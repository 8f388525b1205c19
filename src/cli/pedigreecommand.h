#pragma once

#include <QStringList>

// tamrik-cli pedigree FILE ID [--generations 3|4] [--columns NAME,NAME...] [--exact|--approx]
// [--lang de|en] -o FILE.pdf|FILE.svg: the pedigree paper of an animal of a register, drawn without
// a display by the drawing module.
class CPedigreeCommand {
public:
    int Run(const QStringList& arguments);
};
