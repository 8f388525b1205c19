/*
 * Runs one inference at a time on a pool thread. Schedule keeps the newest job in m_pending and
 * restarts the timer, Start moves it to m_running and launches it, and OnFinished tells the
 * result, drops it or starts the waiting job. m_started holds from Start to OnFinished, so a timer
 * that fires meanwhile leaves the next start to OnFinished.
 */
#include "colonyview/colonyworker.h"

#include "pedigree/colonyinference.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

CColonyWorker::ProgressCompute CColonyWorker::WithoutProgress(Compute compute) {
    // The counter is left untouched, so GetProgress stays at the -1 set by Start.
    return [compute = std::move(compute)](const Pedigree& pedigree, const std::atomic<bool>& stop,
                                          std::atomic<int>&) { return compute(pedigree, stop); };
}

CColonyWorker::CColonyWorker(ProgressCompute compute, int delayMilliseconds, QObject* parent)
    : QObject(parent), m_compute(std::move(compute)) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(delayMilliseconds);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        if (!m_started) {
            Start();
        }
    });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CColonyWorker::OnFinished);
}

CColonyWorker::~CColonyWorker() {
    if (m_stop) {
        *m_stop = true;
    }
    // Waiting rethrows a fault of the run, which OnFinished has told already.
    try {
        // The flag only asks the run to stop; this blocks until it has returned.
        m_watcher.waitForFinished();
    } catch (...) {
        return;
    }
}

void CColonyWorker::Schedule(ColonyJob job) {
    m_pending = std::move(job);
    if (m_stop) {
        *m_stop = true;
    }
    m_delay.start();
    emit Busy();
}

void CColonyWorker::Cancel() {
    m_pending.reset();
    m_delay.stop();
    if (m_stop) {
        *m_stop = true;
    }
    // Set only while a run is out: otherwise it would silence the next job.
    m_cancelled = m_started;
}

bool CColonyWorker::IsBusy() const {
    // Not the watcher's own state: its run may have ended before its answer is told.
    return m_pending.has_value() || m_started;
}

int CColonyWorker::GetProgress() const {
    return m_started && m_progress ? m_progress->load(std::memory_order_relaxed) : -1;
}

void CColonyWorker::Start() {
    if (!m_pending) {
        return;
    }
    m_running = std::move(*m_pending);
    m_pending.reset();
    // A new flag for each run: the old one may be raised already and would stop this job at once.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_progress = std::make_shared<std::atomic<int>>(-1);
    m_started = true;
    // The run gets copies and shared pointers, so it touches no member while the GUI thread
    // changes them.
    m_watcher.setFuture(
        QtConcurrent::run([compute = m_compute, pedigree = m_running.pedigree, stop = m_stop,
                           progress = m_progress] { return compute(pedigree, *stop, *progress); }));
}

void CColonyWorker::OnFinished() {
    m_started = false;
    const bool cancelled = std::exchange(m_cancelled, false);
    const bool superseded = m_pending.has_value();
    std::shared_ptr<const CColonyInference> inference;
    QString failure;
    try {
        inference = m_watcher.future().result();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("?");
    }
    if (superseded) {
        // An active timer means edits have not paused yet, and its timeout will start the job.
        if (!m_delay.isActive()) {
            Start();
        }
        return;
    }
    m_stop.reset();
    if (cancelled) {
        return;
    }
    if (!inference) {
        emit Failed(failure);
        return;
    }
    emit Answered({std::move(m_running), std::move(inference)});
}
