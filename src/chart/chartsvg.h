#pragma once

#include <QByteArray>

class CChartLayout;

// A chart's layout as an SVG picture: each bar a group titled with its colour and percentage
// (a browser's tooltip), holding the swatch and the bar, each a rect filled with the coat.
class CChartSvg {
public:
    static QByteArray Write(const CChartLayout& layout);
};
