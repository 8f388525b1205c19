#pragma once

class CPaperLayout;
class QPainter;
class QColor;

// Draws a paper's layout with the painter, whose coordinates are the layout's units: the
// printer and PDF draw through the same code.
class CPaperPainter {
public:
    static void Paint(QPainter& painter, const CPaperLayout& layout);
    // The grey of what is not known, of the frames and the tree's lines.
    static QColor Muted();
};
