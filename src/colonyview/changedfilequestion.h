#pragma once

#include <QString>

class CResourceSet;
class QWidget;

// Asked before a save when the register's file has changed on disk since the window read or
// saved it: overwrite it, save the register elsewhere, or cancel (also Escape and the close box).
class CChangedFileQuestion {
public:
    enum class Answer { Overwrite, SaveElsewhere, Cancel };

    static Answer Ask(QWidget* parent, const CResourceSet& resources, const QString& name);
};
