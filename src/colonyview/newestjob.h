#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Runs jobs off the GUI thread, the newest winning: a job started while one runs stops that
// one through its stop flag and runs once it has ended; only the newest job's result is told,
// a job cancelled never. The workers of the planner and the test matings are made of it.
template <typename Job, typename Result> class CNewestJob {
public:
    using Compute = std::function<Result(const Job& job, const std::atomic<bool>& stop)>;
    using Done = std::function<void(Job job, Result result)>;

    // done and failed are called on owner's thread.
    CNewestJob(Compute compute, QObject& owner, Done done, std::function<void()> failed)
        : m_compute(std::move(compute)), m_done(std::move(done)), m_failed(std::move(failed)) {
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &owner,
                         [this] { OnFinished(); });
    }
    ~CNewestJob() {
        Cancel();
        // Waiting rethrows a fault of the run, of which nobody is to be told any more.
        try {
            m_watcher.waitForFinished();
        } catch (...) {
            return;
        }
    }
    CNewestJob(const CNewestJob&) = delete;
    CNewestJob& operator=(const CNewestJob&) = delete;

    // Takes effect from the next job.
    void SetCompute(Compute compute) { m_compute = std::move(compute); }
    void Start(Job job) {
        m_pending = std::move(job);
        if (m_started) {
            *m_stop = true; // the pending job runs once this one has ended
            return;
        }
        Run();
    }
    void Cancel() {
        m_pending.reset();
        if (m_stop) {
            *m_stop = true;
        }
    }
    // Whether a result is still to be told.
    bool IsBusy() const { return m_pending.has_value() || (m_started && !*m_stop); }

private:
    void Run() {
        m_running = std::move(*m_pending);
        m_pending.reset();
        m_stop = std::make_shared<std::atomic<bool>>(false);
        m_started = true;
        m_watcher.setFuture(QtConcurrent::run(
            [compute = m_compute, job = m_running, stop = m_stop] { return compute(job, *stop); }));
    }
    void OnFinished() {
        m_started = false;
        const bool stopped = *m_stop;
        Result result;
        bool failed = false;
        try {
            result = m_watcher.future().result();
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
            m_failed();
            return;
        }
        m_done(std::move(m_running), std::move(result));
    }

    Compute m_compute;
    Done m_done;
    std::function<void()> m_failed;
    std::optional<Job> m_pending;
    Job m_running;
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_started = false; // a run whose end is not handled yet
    QFutureWatcher<Result> m_watcher;
};
