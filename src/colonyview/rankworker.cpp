/*
 * Ranks breeding pairs in jobs run by m_jobs and passes the outcome on as the Ranked or Failed
 * signal. The default computation first assesses the living colony with the job's parents. It then
 * either ranks by diversity alone, or ranks by colour and adds each pair's diversity afterwards.
 */
#include "colonyview/rankworker.h"

#include "breeding/colonyhealth.h"
#include "genetics/colourtable.h"
#include "pedigree/colonyinference.h"

CRankWorker::CRankWorker(Compute compute, QObject* parent)
    : QObject(parent), m_jobs(
                           std::move(compute), *this,
                           [this](RankJob job, std::vector<PlannedPair> pairs) {
                               emit Ranked({std::move(job), std::move(pairs)});
                           },
                           [this] { emit Failed(); }) {
}

CRankWorker::Compute CRankWorker::DefaultCompute(const CColourTable& colours) {
    // The colour table is held by reference, so it must outlive the runs that use it.
    return [&colours](const RankJob& job, const std::atomic<bool>& stop) {
        std::vector<int> parents = job.sires;
        parents.insert(parents.end(), job.dams.begin(), job.dams.end());
        const CColonyHealth health(job.inference->GetPedigree(), job.living, parents, &stop);
        // A stopped assessment gives an empty list, and no planner is built.
        if (job.byDiversity || health.IsStopped()) {
            return health.IsStopped() ? std::vector<PlannedPair>()
                                      : health.RankPairs(job.sires, job.dams);
        }
        // A planner of the run's own: its kinship fills a cache as it goes.
        CPairPlanner planner(*job.inference, colours);
        // Colour 3 with more {5, 8} gives the targets {3, 5, 8}.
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
