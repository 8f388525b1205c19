#include "cli/stderrsink.h"

#include "cli/commandarguments.h"

#include <QString>

void CStderrSink::Show(const std::string& text, int /*style*/) {
    // Line breaks and tabs lay out a message box; a terminal gets one line.
    CCommandArguments::Warn(QString::fromStdString(text).simplified());
}
