#include "colonyview/rankworker.h"

#include "breeding/colonyhealth.h"
#include "genetics/colourtable.h"
#include "pedigree/colonyinference.h"

#include <QtConcurrent/QtConcurrentRun>

CRankWorker::CRankWorker(Compute compute, QObject* parent)
    : QObject(parent), m_compute(std::move(compute)) {
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CRankWorker::OnFinished);
}

CRankWorker::~CRankWorker() {
    Cancel();
    // Waiting rethrows a fault of the run, of which nobody is to be told any more.
    try {
        m_watcher.waitForFinished();
    } catch (...) {
        return;
    }
}

CRankWorker::Compute CRankWorker::DefaultCompute(const CColourTable& colours) {
    return [&colours](const RankJob& job, const std::atomic<bool>& stop) {
        std::vector<int> parents = job.sires;
        parents.insert(parents.end(), job.dams.begin(), job.dams.end());
        const CColonyHealth health(job.inference->GetPedigree(), job.living, parents, &stop);
        if (job.byDiversity || health.IsStopped()) {
            return health.IsStopped() ? std::vector<PlannedPair>()
                                      : health.RankPairs(job.sires, job.dams);
        }
        // A planner of the run's own: its kinship fills a cache as it goes.
        CPairPlanner planner(*job.inference, colours);
        std::vector<int> targets{job.colour};
        targets.insert(targets.end(), job.more.begin(), job.more.end());
        std::vector<PlannedPair> ranked =
            planner.Rank({job.sires, job.dams, targets, job.litter, std::nullopt}, &stop).pairs;
        for (PlannedPair& pair : ranked) {
            pair.diversity = health.GetDiversityAfter(pair.sire, pair.dam);
        }
        return ranked;
    };
}

void CRankWorker::Start(RankJob job) {
    m_pending = std::move(job);
    if (m_started) {
        *m_stop = true; // the pending job runs once this one has ended
        return;
    }
    Run();
}

void CRankWorker::Cancel() {
    m_pending.reset();
    if (m_stop) {
        *m_stop = true;
    }
}

bool CRankWorker::IsBusy() const {
    return m_pending.has_value() || (m_started && !*m_stop);
}

void CRankWorker::Run() {
    m_running = std::move(*m_pending);
    m_pending.reset();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_started = true;
    m_watcher.setFuture(QtConcurrent::run(
        [compute = m_compute, job = m_running, stop = m_stop] { return compute(job, *stop); }));
}

void CRankWorker::OnFinished() {
    m_started = false;
    const bool stopped = *m_stop;
    std::vector<PlannedPair> pairs;
    bool failed = false;
    try {
        pairs = m_watcher.future().result();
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
    emit Ranked({std::move(m_running), std::move(pairs)});
}
