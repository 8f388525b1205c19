#include "colonyview/colonywindows.h"

#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/plannerpane.h"
#include "colonyview/testmatepane.h"
#include "colonyviewfixture.h"
#include "settings/messagesink.h"
#include "settings/recentfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
class QuietSink : public CMessageSink {
public:
    void Show(const std::string&, int) override {}
};

// Three generations with colours and genotypes to work on, so the inference, the test
// matings, the health and a ranking all have work when the window goes.
constexpr std::string_view kColony = "id,sex,colour,sire,dam,status\n"
                                     "S1,m,Golden Agouti,,,alive\n"
                                     "D1,f,Black,,,alive\n"
                                     "S2,m,Golden Agouti,,,alive\n"
                                     "D2,f,Golden Agouti,,,alive\n"
                                     "Y1,m,Black,S1,D1,alive\n"
                                     "Y2,f,Golden Agouti,S1,D1,alive\n"
                                     "Y3,m,Golden Agouti,S2,D2,alive\n"
                                     "Y4,f,,S2,D2,alive\n"
                                     "G1,m,,Y1,Y4,alive\n"
                                     "G2,f,Black,Y3,Y2,alive\n"
                                     "G3,f,,Y3,Y2,alive\n";

// Colony windows closed as the user closes them (deleted once the events are handled) at
// every stage of their workers: the sanitizer build catches a worker, a timer or a queued
// answer reaching a window, or a pane of it, that has gone.
class ColonyLifetimeTest : public ColonyViewFixture {
protected:
    ColonyLifetimeTest() {
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kColony.data(), static_cast<qint64>(kColony.size()));
    }
    // Closed and deleted; the window is gone afterwards.
    static void Close(CColonyWindow* window) {
        const QPointer<CColonyWindow> watched(window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull());
    }
    // The window's every worker given work: the planner ranking, the test matings of an
    // animal selected.
    static void Busy(CColonyWindow& window) {
        window.Panes().setCurrentWidget(&window.Planner());
        window.Planner().Rank();
        window.Table().setCurrentIndex(window.Proxy().index(4, 0));
    }

    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("colony.csv");
    QuietSink m_sink;
    CRecentFiles m_recent{settings, m_sink, CRecentFiles::kColonies};
    CColonyWindows m_windows{resources, settings, loci, colours, m_recent, nullptr};
};

TEST_F(ColonyLifetimeTest, AWindowClosedAtAnyStageOfItsWorkGoesCleanly) {
    // Milliseconds of events handled after opening, and after giving every worker work.
    const std::pair<int, int> stages[] = {{0, 0},   {0, 5},   {5, 0},    {20, 1},
                                          {200, 0}, {200, 2}, {400, 30}, {1000, 100}};
    for (const auto& [opened, busy] : stages) {
        SCOPED_TRACE(testing::Message() << opened << " ms, " << busy << " ms");
        CColonyWindow* window = m_windows.OpenColony(m_path);
        ASSERT_NE(window, nullptr);
        QTest::qWait(opened);
        Busy(*window);
        QTest::qWait(busy);
        Close(window);
        // Opened again from the recent colonies, as the File menu does, while the last one's
        // work may still be queued.
        window = m_windows.OpenColony(m_recent.Files().constFirst());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(m_windows.Windows().size(), 1);
        Close(window);
    }
}

TEST_F(ColonyLifetimeTest, AWindowDestroyedAfterItsInferenceEndedButBeforeItsAnswerIsTold) {
    // The run has returned and its end is queued for the window, which goes first.
    for (const bool busy : {false, true}) {
        std::atomic<bool> returned = false;
        const CColonyWorker::Compute real = CColonyWindow::DefaultCompute(context);
        auto window = std::make_unique<CColonyWindow>(
            context, Read(kColony), m_path,
            [&returned, real](const Pedigree& pedigree, const std::atomic<bool>& stop) {
                auto answer = real(pedigree, stop);
                returned = true;
                return answer;
            });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        if (busy) {
            // An answer told, and the planner and test matings at work on it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Worker().IsBusy(); }, 10000));
            Busy(*window);
            returned = false;
            ASSERT_TRUE(window->Model().setData(Cell(window->Model(), 10, CRegister::ColumnColour),
                                                QString("Golden Agouti"), Qt::EditRole));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 10000));
        QThread::msleep(20);
        window.reset();
        QTest::qWait(50);
    }
}
} // namespace
