#include "colonyview/healthworker.h"

#include <QtConcurrent/QtConcurrentRun>

CHealthWorker::CHealthWorker(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CHealthWorker::OnFinished);
}

CHealthWorker::~CHealthWorker() {
    m_pending.reset();
    if (m_stop) {
        *m_stop = true;
    }
    // Waiting rethrows a fault of the run, of which nobody is to be told any more.
    try {
        m_watcher.waitForFinished();
    } catch (...) {
        return;
    }
}

void CHealthWorker::Start(HealthJob job) {
    m_pending = std::move(job);
    if (m_started) {
        *m_stop = true; // the pending job runs once this one has ended
        return;
    }
    Run();
}

bool CHealthWorker::IsBusy() const {
    return m_pending.has_value() || m_started;
}

void CHealthWorker::Run() {
    m_running = std::move(*m_pending);
    m_pending.reset();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_started = true;
    m_watcher.setFuture(QtConcurrent::run([job = m_running, stop = m_stop] {
        return std::make_shared<const CColonyHealth>(job.pedigree, job.living,
                                                     std::span<const int>(), stop.get());
    }));
}

void CHealthWorker::OnFinished() {
    m_started = false;
    std::shared_ptr<const CColonyHealth> health;
    bool failed = false;
    try {
        health = m_watcher.future().result();
    } catch (...) {
        failed = true;
    }
    if (m_pending) {
        Run();
        return;
    }
    if (failed) {
        emit Failed();
        return;
    }
    if (!health->IsStopped()) {
        emit Done({std::move(m_running), std::move(health)});
    }
}
