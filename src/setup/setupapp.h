#pragma once

#include <QString>

// The installer's run after the application object exists: the dialog, then the
// installation. There is no event loop of its own.
class CSetupApp {
public:
    // sourceFolder holds the shipped files: the folder of setup itself.
    explicit CSetupApp(QString sourceFolder) : m_sourceFolder(std::move(sourceFolder)) {}

    // The exit status: 0 after Cancel or a complete installation, 1 after "Setup failed!\t".
    int InitInstance();

private:
    QString m_sourceFolder;
};
