#pragma once

#include "paper/papertexts.h"

#include <QByteArray>
#include <QDate>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <string>

class CPaperLayout;
class CPedigreePaper;

// Everything a paper shows: the animal's data, the words, the breeder's lines, the day it is
// made, and the page it goes on.
struct PaperContent {
    const CPedigreePaper& paper;
    CPaperTexts texts;
    QStringList breeder;
    QDate made;
    QPageSize page;
};

// A paper saved as a PDF document or an SVG picture, by the name's ending, with the program's
// atomic save: a failure leaves no file half written.
class CPaperExport {
public:
    // A4, or Letter where the locale measures in inches.
    static QPageSize DefaultPage();
    static bool IsPaperFile(const QString& path);
    static QByteArray Pdf(const CPaperLayout& layout);
    static CPaperLayout Layout(const PaperContent& content);
    // False with a one-line message in error.
    static bool Save(const PaperContent& content, const QString& path, std::string& error);
};
