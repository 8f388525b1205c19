#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/inferencesections.h"
#include "inference/younglist.h"
#include "report/listing.h"
#include "settings/language.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// A parent as the user gave it, and how many fully specified genotypes it stands for.
struct InferenceParent {
    std::string text;
    int genotypeCount = 0;
};

struct InferenceReportTexts;

// Writes the answer into the listing in the report's style and the given language: the
// parents as entered, the young seen, each parent's pairs and most probable genotypes, the next
// young's colours and what was assumed before the young were seen. The constructor does it all.
class CInferenceReport {
public:
    CInferenceReport(CListing& listing, const CGenotypeSpace& space, const CColourTable& colours,
                     Language language, const std::array<InferenceParent, 2>& parents,
                     std::span<const YoungColour> young, const CInferenceAnswer& answer);

private:
    void WriteHeading(const std::string& title, int blankLines);
    void WriteParents(const std::array<InferenceParent, 2>& parents);
    void WriteYoung(std::span<const YoungColour> young);
    void WritePairs(int parent, const CInferenceAnswer& answer);
    void WriteGenotypes(int parent, const CInferenceAnswer& answer);
    void WriteNext(const CInferenceAnswer& answer);

    CListing& m_listing;
    const CGenotypeSpace& m_space;
    const CColourTable& m_colours;
    Language m_language;
    const InferenceReportTexts& m_texts;
    CInferenceSections m_sections;
};
