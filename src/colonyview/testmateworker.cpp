#include "colonyview/testmateworker.h"

#include "genetics/colourtable.h"
#include "pedigree/colonyinference.h"

#include <QtConcurrent/QtConcurrentRun>

CTestMateWorker::CTestMateWorker(Compute compute, QObject* parent)
    : QObject(parent), m_compute(std::move(compute)) {
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CTestMateWorker::OnFinished);
}

CTestMateWorker::~CTestMateWorker() {
    Cancel();
    // Waiting rethrows a fault of the run, of which nobody is to be told any more.
    try {
        m_watcher.waitForFinished();
    } catch (...) {
        return;
    }
}

CTestMateWorker::Compute CTestMateWorker::DefaultCompute(const CColourTable& colours,
                                                         const mpq_class& confidence) {
    return [&colours, confidence](const TestMateJob& job, const std::atomic<bool>& stop) {
        const CTestMating testing(*job.inference, colours, job.animal, &stop);
        return testing.Test(job.mates, confidence, &stop);
    };
}

void CTestMateWorker::Start(TestMateJob job) {
    m_pending = std::move(job);
    if (m_started) {
        *m_stop = true; // the pending job runs once this one has ended
        return;
    }
    Run();
}

void CTestMateWorker::Cancel() {
    m_pending.reset();
    if (m_stop) {
        *m_stop = true;
    }
}

bool CTestMateWorker::IsBusy() const {
    return m_pending.has_value() || (m_started && !*m_stop);
}

void CTestMateWorker::Run() {
    m_running = std::move(*m_pending);
    m_pending.reset();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_started = true;
    m_watcher.setFuture(QtConcurrent::run(
        [compute = m_compute, job = m_running, stop = m_stop] { return compute(job, *stop); }));
}

void CTestMateWorker::OnFinished() {
    m_started = false;
    const bool stopped = *m_stop;
    std::vector<AlleleTest> tests;
    bool failed = false;
    try {
        tests = m_watcher.future().result();
    } catch (...) {
        failed = true;
    }
    if (m_pending) {
        Run();
        return;
    }
    if (stopped) {
        return;
    }
    if (failed) {
        emit Failed();
        return;
    }
    emit Tested({std::move(m_running), std::move(tests)});
}
