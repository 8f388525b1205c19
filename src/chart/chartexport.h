#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

class CChartData;
class CChartLayout;

// A chart as a file, the same from the window and from the command line: 1000 pixels wide at
// 96 dots an inch, as tall as its bars need, in a fixed font on white.
class CChartExport {
public:
    static constexpr int kWidth = 1000;

    static QFont Font();
    // The layout every export draws.
    static CChartLayout Layout(const CChartData& data);
    static QImage Image(const CChartData& data);
    static QByteArray Svg(const CChartData& data);

    // A name ending in ".png" or ".svg", in any case.
    static bool IsChartFile(const QString& path);
    // Writes the PNG or SVG picture that the name's ending asks for, replacing the file whole;
    // false with a one-line message when it cannot.
    static bool Save(const CChartData& data, const QString& path, std::string& error);
};
