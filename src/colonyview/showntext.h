#pragma once

#include <QString>

#include <string_view>

// How the window shows a text from the file: a cell only the beginning of a long field, a
// tool tip a longer part, and either as written, never read as markup.
class CShownText {
public:
    static constexpr qsizetype kCellLength = 256; // characters a cell shows of a field
    static constexpr qsizetype kTipLength = 2000; // characters its tool tip shows

    // The first characters of the UTF-8 text, up to length, with "…" after them where the
    // text goes on; only as much of the text is converted as can be shown.
    static QString Beginning(std::string_view text, qsizetype length);
    // Whether Beginning leaves some of the text out.
    static bool IsCut(std::string_view text, qsizetype length);
    // The text as a tool tip shows it literally: a tip that looks like markup is rendered as
    // such. Empty stays empty, so that no tip is shown.
    static QString Tip(const QString& plain);
};
