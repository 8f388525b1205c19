#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QObject>

#include "colonyview/newestjob.h"

#include "breeding/pairplanner.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CColonyInference;
class CColourTable;

// What a ranking is run on: the answer planned on, shared and never changed, and the
// planner's choices: by the chance of a colour, or by the gene diversity kept, of the living
// colony (per animal).
struct RankJob {
    std::shared_ptr<const CColonyInference> inference;
    std::vector<int> sires;
    std::vector<int> dams;
    int colour = 0;
    std::vector<int> more; // further colours: ranked by the chance of any of them
    int litter = 1;
    std::vector<bool> living;
    bool byDiversity = false;
};

struct RankResult {
    RankJob job;
    std::vector<PlannedPair> pairs;
};
Q_DECLARE_METATYPE(RankResult)

// Ranks pairs off the GUI thread. A newer job stops the one running through its stop flag,
// and only the result of the newest job is told; a job cancelled is never told.
class CRankWorker final : public QObject {
    Q_OBJECT

public:
    using Compute = CNewestJob<RankJob, std::vector<PlannedPair>>::Compute;

    explicit CRankWorker(Compute compute, QObject* parent = nullptr);
    CRankWorker(const CRankWorker&) = delete;
    CRankWorker& operator=(const CRankWorker&) = delete;

    // The ranking as the program runs it.
    static Compute DefaultCompute(const CColourTable& colours);
    // Takes effect from the next job.
    void SetCompute(Compute compute) { m_jobs.SetCompute(std::move(compute)); }

    void Start(RankJob job) { m_jobs.Start(std::move(job)); }
    void Cancel() { m_jobs.Cancel(); }
    // Whether a result is still to be told.
    bool IsBusy() const { return m_jobs.IsBusy(); }

signals:
    void Ranked(const RankResult& result);
    void Failed();

private:
    CNewestJob<RankJob, std::vector<PlannedPair>> m_jobs;
};
