#include "cli/chartoutput.h"

#include "chart/chartexport.h"
#include "cli/commandarguments.h"

#include <string>

int CChartOutput::Write(const CChartData& chart, const QString& file) {
    std::string error;
    if (!CChartExport::Save(chart, file, error)) {
        return CCommandArguments::Fail(QString::fromStdString(error),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}
