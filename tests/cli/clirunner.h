#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// tamrik-cli run as a process with settings scopes of a folder's own, and its files.
struct CliOutcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// config: the folder whose "system" and "user" folders are the settings scopes.
inline CliOutcome RunCliIn(const QString& folder, const QStringList& arguments,
                           const QString& config) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_DIRS", config + "/system");
    environment.insert("XDG_CONFIG_HOME", config + "/user");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(TAMRIK_CLI, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
