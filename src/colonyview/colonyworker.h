#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include "register/pedigree.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CColonyInference;

// What the inference is run on: the pedigree, and the ids of its animals to find them by
// after later edits; which of them are alive, for the planner.
struct ColonyJob {
    Pedigree pedigree;
    std::vector<std::string> ids;
    std::vector<bool> living;
};

// The answer of a job, whatever its outcome.
struct ColonyAnswer {
    ColonyJob job;
    std::shared_ptr<const CColonyInference> inference;
};
Q_DECLARE_METATYPE(ColonyAnswer)

// Runs the inference off the GUI thread. Edits in quick succession are taken together: a job
// starts once the edits have paused for the delay, and a newer job stops the one running
// through its stop flag. Only the answer of the newest job is told.
class CColonyWorker final : public QObject {
    Q_OBJECT

public:
    using Compute = std::function<std::shared_ptr<const CColonyInference>(
        const Pedigree& pedigree, const std::atomic<bool>& stop)>;

    // The same, told the thousandths of the work done as it goes.
    using ProgressCompute = std::function<std::shared_ptr<const CColonyInference>(
        const Pedigree& pedigree, const std::atomic<bool>& stop, std::atomic<int>& permille)>;
    static ProgressCompute WithoutProgress(Compute compute);

    CColonyWorker(ProgressCompute compute, int delayMilliseconds, QObject* parent = nullptr);
    CColonyWorker(Compute compute, int delayMilliseconds, QObject* parent = nullptr)
        : CColonyWorker(WithoutProgress(std::move(compute)), delayMilliseconds, parent) {}
    ~CColonyWorker() override;
    CColonyWorker(const CColonyWorker&) = delete;
    CColonyWorker& operator=(const CColonyWorker&) = delete;

    void Schedule(ColonyJob job);
    // No answer is to come: the job waiting dropped, the one running stopped and not told.
    void Cancel();
    // Whether a job waits or runs.
    bool IsBusy() const;
    // The thousandths done of the job running, -1 when none runs or it told none yet.
    int GetProgress() const;

signals:
    void Busy();
    void Answered(const ColonyAnswer& answer);
    // The inference threw: the register and the last answer stay as they were.
    void Failed(const QString& reason);

private:
    void Start();
    void OnFinished();

    ProgressCompute m_compute;
    QTimer m_delay;
    std::optional<ColonyJob> m_pending;
    ColonyJob m_running;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<std::atomic<int>> m_progress;
    bool m_started = false;   // a run whose end is not handled yet
    bool m_cancelled = false; // the run's answer not to be told
    QFutureWatcher<std::shared_ptr<const CColonyInference>> m_watcher;
};
