/*
 * Checks how CColonyWorker turns scheduled jobs into signals, with a compute function that each
 * test supplies to count, delay or fail the runs. Jobs are built from small registers and
 * scheduled from the test's thread, while the compute function runs on another. The results come
 * back as Answered or Failed while the test waits and handles events.
 */
#include "colonyview/colonyworker.h"
#include "colonyviewfixture.h"
#include "pedigree/colonyinference.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace {
using ColonyWorkerTest = ColonyViewFixture;

// The ids are filled in the register's order, so ids[i] names animal i of the pedigree.
ColonyJob Job(const CRegister& colony) {
    ColonyJob job{colony.GetPedigree(), {}, colony.GetLiving()};
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        job.ids.push_back(colony.GetId(animal));
    }
    return job;
}

TEST_F(ColonyWorkerTest, EditsInQuickSuccessionGiveOneAnswerOfTheLast) {
    // Atomic because the compute function runs on the worker's thread. It is declared before the
    // worker so that it outlives the function that refers to it.
    std::atomic<int> runs = 0;
    CColonyWorker worker(
        [this, &runs](const Pedigree& pedigree, const std::atomic<bool>& stop) {
            ++runs;
            return std::make_shared<const CColonyInference>(space, colours, pedigree, &stop);
        },
        50);
    QSignalSpy answered(&worker, &CColonyWorker::Answered);
    worker.Schedule(Job(Read("id\nA\n")));
    worker.Schedule(Job(Read("id\nA\nB\n")));
    worker.Schedule(Job(Read(kFamily)));
    EXPECT_TRUE(worker.IsBusy());
    ASSERT_TRUE(answered.wait(5000));
    // The wait above ends at the first answer. This one leaves time for a surplus answer to arrive
    // before the count is checked.
    QTest::qWait(100);
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(runs, 1);
    const auto answer = answered.front().at(0).value<ColonyAnswer>();
    // The three jobs have one, two and five animals, so five ids identify the last.
    EXPECT_EQ(answer.job.ids.size(), 5U);
    EXPECT_EQ(answer.inference->GetOutcome(), CColonyInference::Outcome::Answered);
    EXPECT_FALSE(worker.IsBusy());
}

TEST_F(ColonyWorkerTest, ANewerEditStopsTheRunningInferenceThroughItsFlag) {
    std::atomic<int> started = 0;
    std::atomic<int> stopped = 0;
    CColonyWorker worker(
        [this, &started, &stopped](const Pedigree& pedigree, const std::atomic<bool>& stop) {
            // The first run lasts until it is stopped.
            if (started++ == 0) {
                while (!stop) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                ++stopped;
            }
            return std::make_shared<const CColonyInference>(space, colours, pedigree, &stop);
        },
        0);
    QSignalSpy answered(&worker, &CColonyWorker::Answered);
    worker.Schedule(Job(Read("id\nA\n")));
    // The first run must have begun before the next job is scheduled, or that job could replace it
    // and no run would be there to stop.
    ASSERT_TRUE(QTest::qWaitFor([&started] { return started == 1; }, 5000));
    worker.Schedule(Job(Read(kFamily)));
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(started, 2);
    // The stopped run still returns a result, but it must not be announced.
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.front().at(0).value<ColonyAnswer>().job.ids.size(), 5U);
}

TEST_F(ColonyWorkerTest, AFaultInTheInferenceIsToldAndTheNextEditRunsAgain) {
    std::atomic<bool> fail = true;
    CColonyWorker worker(
        [this, &fail](const Pedigree& pedigree, const std::atomic<bool>& stop) {
            if (fail) {
                throw std::runtime_error("injected");
            }
            return std::make_shared<const CColonyInference>(space, colours, pedigree, &stop);
        },
        0);
    QSignalSpy failed(&worker, &CColonyWorker::Failed);
    QSignalSpy answered(&worker, &CColonyWorker::Answered);
    worker.Schedule(Job(Read(kFamily)));
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(answered.count(), 0);
    // Set after Failed has arrived, so the first run has already thrown and the next one finds the
    // flag cleared.
    fail = false;
    worker.Schedule(Job(Read(kFamily)));
    ASSERT_TRUE(answered.wait(5000));
}
} // namespace
