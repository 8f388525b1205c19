#pragma once

#include <QString>

class CChartData;

// A command's chart, written as a picture without a display.
class CChartOutput {
public:
    // 0, or after a one-line message the exit status of a failed command.
    static int Write(const CChartData& chart, const QString& file);
};
