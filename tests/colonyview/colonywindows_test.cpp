#include "colonyview/colonywindows.h"

#include "colonyview/colonydocument.h"
#include "colonyview/colonywindow.h"
#include "colonyviewfixture.h"
#include "settings/messagesink.h"
#include "settings/recentfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace {
class QuietSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

// The program's colony windows over registers in a folder of their own.
class ColonyWindowsTest : public ColonyViewFixture {
protected:
    QString Write(const QString& name, const QByteArray& text) const {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // As the window's Close does: deleted once the events are handled.
    static void Close(CColonyWindow* window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString PathOf(const CColonyWindow* window) {
        return window == nullptr ? QString() : window->Document().GetPath();
    }

    QTemporaryDir m_folder;
    QuietSink m_sink;
    CRecentFiles m_recent{settings, m_sink, CRecentFiles::kColonies};
    CColonyWindows m_windows{resources, settings, loci, colours, m_recent, nullptr};
};

TEST_F(ColonyWindowsTest, ARecentColonyOpensTheRegisterItsEntryNames) {
    std::map<QString, std::string> ids;
    for (const char* id : {"A", "B", "C"}) {
        ids[Write(QString(id) + ".csv", QByteArray("id\n") + id + "\n")] = id;
    }
    const auto open = [&](const QString& path) {
        const QString named = path;
        CColonyWindow* window = m_windows.OpenColony(path);
        EXPECT_EQ(PathOf(window).toStdString(), named.toStdString());
        if (window != nullptr) {
            EXPECT_EQ(window->Model().GetRegister().GetId(0), ids[named]);
        }
        Close(window);
    };
    open(m_folder.filePath("B.csv"));
    open(m_folder.filePath("A.csv"));
    // The entries given are the list's own, which opening a colony rearranges.
    open(m_recent.Files()[0]);
    open(m_folder.filePath("C.csv"));
    ASSERT_EQ(m_recent.Files().size(), 3);
    for (const int entry : {2, 1, 2, 0}) {
        open(m_recent.Files()[entry]);
    }
}
} // namespace
