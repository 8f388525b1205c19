#pragma once

#include "breeding/testmating.h"
#include "genetics/colourtable.h"
#include "inference/inferencesections.h"
#include "register/register.h"
#include "report/listing.h"
#include "settings/language.h"

#include <span>
#include <string>

// Writes the test matings of an animal into the listing in the report's style and the
// language: the animal's record and the confidence asked for, then per allele the chance that
// it carries it now and the mates best first, each with the young it takes, the chance that
// one of them shows the allele and what as many young without it would leave. The
// constructor does it all.
class CTestMateReport {
public:
    struct Register {
        const CRegister& colony;
        const CGenotypeSpace& space;
        const CColourTable& colours;
        const std::string& fileName;
    };

    CTestMateReport(CListing& listing, const Register& colony, Language language, int animal,
                    const mpq_class& confidence, std::span<const AlleleTest> tests);

    // The line said of an animal with no allele to test.
    static std::string NothingText(Language language, const std::string& id);

private:
    void WriteAllele(const AlleleTest& test);

    CListing& m_listing;
    const Register& m_register;
    Language m_language;
    CInferenceSections m_sections;
};
