#pragma once

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include <memory>
#include <string>

class CChartData;

// The drawing of charts, a module of its own beside the program that only --chart loads: its
// GUI libraries would otherwise slow every command's start.
class CChartModule {
public:
    // Loads the module from the program's own folder.
    CChartModule();

    // Why the module could not be loaded, empty when it was.
    const QString& GetError() const { return m_error; }
    // The GUI's application object on the offscreen platform, which text on a picture needs.
    std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv) const;
    // Writes the PNG or SVG picture the name asks for; false with a one-line message.
    bool Save(const CChartData& chart, const QString& path, std::string& error) const;

private:
    using Application = QCoreApplication* (*)(int*, char**);
    using Saver = bool (*)(const CChartData*, const QString*, std::string*);

    QLibrary m_library;
    QString m_error;
    Application m_application = nullptr;
    Saver m_save = nullptr;
};
