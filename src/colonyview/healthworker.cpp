/*
 * Runs each health job through the runner's pool thread and turns the outcome into Done or Failed,
 * emitted on the thread this object lives in.
 */
#include "colonyview/healthworker.h"

#include <span>

CHealthWorker::CHealthWorker(QObject* parent)
    : QObject(parent), m_jobs(
                           [](const HealthJob& job, const std::atomic<bool>& stop) {
                               return std::make_shared<const CColonyHealth>(
                                   job.pedigree, job.living, std::span<const int>(), &stop);
                           },
                           *this,
                           [this](HealthJob job, std::shared_ptr<const CColonyHealth> health) {
                               // A stopped calculation is dropped, so receivers of Done get only
                               // finished ones.
                               if (!health->IsStopped()) {
                                   emit Done({std::move(job), std::move(health)});
                               }
                           },
                           [this] { emit Failed(); }) {
}
