/*
 * Runs test mating jobs through m_jobs and reports a result as Tested, together with the job it
 * answers, and a failure as Failed.
 */
#include "colonyview/testmateworker.h"

#include "genetics/colourtable.h"
#include "pedigree/colonyinference.h"

CTestMateWorker::CTestMateWorker(Compute compute, QObject* parent)
    : QObject(parent), m_jobs(
                           std::move(compute), *this,
                           [this](TestMateJob job, std::vector<AlleleTest> tests) {
                               emit Tested({std::move(job), std::move(tests)});
                           },
                           [this] { emit Failed(); }) {
}

CTestMateWorker::Compute CTestMateWorker::DefaultCompute(const CColourTable& colours,
                                                         const mpq_class& confidence) {
    // The confidence is copied into the function, but the colour table is only referred to and
    // must outlive the runs.
    return [&colours, confidence](const TestMateJob& job, const std::atomic<bool>& stop) {
        // The stop flag goes to both the setup and the test, as either may be under way when it is
        // set.
        const CTestMating testing(*job.inference, colours, job.animal, &stop);
        return testing.Test(job.mates, confidence, &stop);
    };
}
