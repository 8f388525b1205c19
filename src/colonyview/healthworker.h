#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QObject>

#include "colonyview/newestjob.h"

#include "breeding/colonyhealth.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the colony's health is worked out from: the pedigree with the colours recorded, which
// animals are alive, and their ids as the register had them.
struct HealthJob {
    Pedigree pedigree;
    std::vector<bool> living;
    std::vector<std::string> ids;
};

struct HealthResult {
    HealthJob job;
    std::shared_ptr<const CColonyHealth> health;
};
Q_DECLARE_METATYPE(HealthResult)

// Works out the colony's health off the GUI thread. A newer job stops the one running through
// its stop flag, and only the result of the newest job is told.
class CHealthWorker final : public QObject {
    Q_OBJECT

public:
    explicit CHealthWorker(QObject* parent = nullptr);
    CHealthWorker(const CHealthWorker&) = delete;
    CHealthWorker& operator=(const CHealthWorker&) = delete;

    void Start(HealthJob job) { m_jobs.Start(std::move(job)); }
    bool IsBusy() const { return m_jobs.IsBusy(); }

signals:
    void Done(const HealthResult& result);
    void Failed();

private:
    CNewestJob<HealthJob, std::shared_ptr<const CColonyHealth>> m_jobs;
};
