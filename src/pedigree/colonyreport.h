#pragma once

#include "genetics/colourtable.h"
#include "inference/inferencesections.h"
#include "pedigree/colonyinference.h"
#include "register/register.h"
#include "report/listing.h"
#include "settings/language.h"

#include <span>
#include <string>

struct ColonyReportTexts;

// Writes what the animals carry into the listing in the report's style and the language: the
// register and how many animals it holds; then each animal's record, its pairs at each locus,
// its most probable genotypes and the recessive alleles it may carry unseen; and what was
// assumed. The constructor does it all.
class CColonyReport {
public:
    CColonyReport(CListing& listing, const CColonyInference& inference, const CRegister& colony,
                  const CColourTable& colours, Language language, const std::string& fileName,
                  std::span<const int> animals);

    // The texts the plan's listing shares.
    static std::string SexText(Sex sex, Language language);
    static std::string RegisterTitle(Language language, const std::string& fileName, int animals);
    static const std::string& AssumedText(Language language);
    // The listing cleared, the report's header and the register's title: how every listing of
    // a register begins.
    static void WriteStart(CListing& listing, CInferenceSections& sections, Language language,
                           const std::string& fileName, int animals);
    // The same under a title of the caller's.
    static void WriteStart(CListing& listing, CInferenceSections& sections, Language language,
                           const std::string& title);

private:
    void WriteAnimal(int animal);

    CListing& m_listing;
    const CColonyInference& m_inference;
    const CRegister& m_colony;
    const CColourTable& m_colours;
    Language m_language;
    const ColonyReportTexts& m_texts;
    CInferenceSections m_sections;
};
