/*
 * Draws a chart to a file through the drawing module. A module that reports an error, or a save
 * that fails, ends in one message and kExitFailed; success gives 0.
 */
#include "cli/chartoutput.h"

#include "cli/commandarguments.h"
#include "cli/drawingmodule.h"

#include <string>

int CChartOutput::Write(const CChartData& chart, const QString& file) {
    const CDrawingModule module;
    if (!module.GetError().isEmpty()) {
        return CCommandArguments::Fail(module.GetError(), CCommandArguments::kExitFailed);
    }
    std::string error;
    if (!module.Save(chart, file, error)) {
        return CCommandArguments::Fail(QString::fromStdString(error),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}
