#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QObject>

#include "colonyview/newestjob.h"

#include "breeding/testmating.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CColonyInference;
class CColourTable;

// What the test matings of one animal are worked out on: the answer, shared and never changed,
// the animal and its candidate mates (of the answer's numbering).
struct TestMateJob {
    std::shared_ptr<const CColonyInference> inference;
    int animal = 0;
    std::vector<int> mates;
};

struct TestMateResult {
    TestMateJob job;
    std::vector<AlleleTest> tests;
};
Q_DECLARE_METATYPE(TestMateResult)

// Works out test matings off the GUI thread, as the colony's worker does the inference: a
// newer job stops the one running through its stop flag, and only the newest result is told.
class CTestMateWorker final : public QObject {
    Q_OBJECT

public:
    using Compute = CNewestJob<TestMateJob, std::vector<AlleleTest>>::Compute;

    explicit CTestMateWorker(Compute compute, QObject* parent = nullptr);
    CTestMateWorker(const CTestMateWorker&) = delete;
    CTestMateWorker& operator=(const CTestMateWorker&) = delete;

    // The test matings as the program works them out, for the confidence.
    static Compute DefaultCompute(const CColourTable& colours, const mpq_class& confidence);

    void Start(TestMateJob job) { m_jobs.Start(std::move(job)); }
    void Cancel() { m_jobs.Cancel(); }
    // Whether a result is still to be told.
    bool IsBusy() const { return m_jobs.IsBusy(); }

signals:
    void Tested(const TestMateResult& result);
    void Failed();

private:
    CNewestJob<TestMateJob, std::vector<AlleleTest>> m_jobs;
};
