#pragma once

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class CChartData;
class CPedigreePaper;
class CStringSource;

// The drawing of charts and pedigree papers, a module of its own beside the program that only
// --chart and the pedigree command load: its GUI libraries would otherwise slow every
// command's start.
class CDrawingModule {
public:
    // Loads the module from the program's own folder.
    CDrawingModule();

    // Why the module could not be loaded, empty when it was.
    const QString& GetError() const { return m_error; }
    // The GUI's application object on the offscreen platform, which text on a picture needs.
    std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv) const;
    // Writes the PNG or SVG picture the name asks for; false with a one-line message.
    bool Save(const CChartData& chart, const QString& path, std::string& error) const;
    // Writes the PDF or SVG paper the name asks for, made today on the locale's page, its words
    // from the strings; false with a one-line message.
    bool SavePaper(const CPedigreePaper& paper, const CStringSource& strings,
                   const QStringList& breeder, const QString& path, std::string& error) const;

private:
    using Application = QCoreApplication* (*)(int*, char**);
    using Saver = bool (*)(const CChartData*, const QString*, std::string*);
    using PaperSaver = bool (*)(const CPedigreePaper*, const CStringSource*, const QStringList*,
                                const QString*, std::string*);

    QLibrary m_library;
    QString m_error;
    Application m_application = nullptr;
    Saver m_save = nullptr;
    PaperSaver m_savePaper = nullptr;
};
