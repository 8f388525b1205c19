#pragma once

#include "genetics/colourtable.h"
#include "pedigree/colonyinference.h"
#include "register/register.h"
#include "settings/language.h"

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

// What a pedigree paper of one animal says, in the output language: the animal's record and
// the register's columns chosen for it, its ancestors generation by generation, and what the
// colony's inference makes of its genetics. The words around them are the drawing's.
class CPedigreePaper {
public:
    static constexpr int kMinGenerations = 3;
    static constexpr int kMaxGenerations = 4;

    // One place of the tree. An ancestor the register does not hold has no animal.
    struct Box {
        int animal = -1;
        std::string id;
        std::string colour; // empty when not recorded
        int colourIndex = -1;
        // Recorded, or the one the inference leaves; empty otherwise.
        std::string genotype;
    };
    struct Field {
        std::string name;
        std::string value;
    };
    struct Chance {
        std::string allele;
        mpq_class probability;
        bool approximate = false; // then the probability is not exact
    };

    // generations: of ancestors, kMinGenerations to kMaxGenerations. columns: the register's
    // columns shown in the header beyond id, sex and colour, in that order. The inference must
    // have answered.
    CPedigreePaper(const CRegister& colony, const CColonyInference& inference,
                   const CColourTable& colours, Language language, int animal, int generations,
                   std::span<const int> columns);

    // The columns a paper shows by default: those named for the animal's name or birth.
    static std::vector<int> DefaultColumns(const CRegister& colony);

    int GetGenerations() const { return m_generations; }
    // The animal first; the sire of box i is box 2i + 1 and its dam box 2i + 2, so that
    // generation g (0 the animal) holds boxes 2^g - 1 to 2^(g+1) - 2, sires above dams.
    const std::vector<Box>& GetBoxes() const { return m_boxes; }
    const std::string& GetSex() const { return m_sex; }
    const std::vector<Field>& GetFields() const { return m_fields; }
    // The most probable genotype and its chance.
    const std::string& GetLikelyGenotype() const { return m_likelyGenotype; }
    const mpq_class& GetLikelyChance() const { return m_likelyChance; }
    bool IsLikelyApproximate() const { return m_likelyApproximate; }
    // Each recessive allele the animal may carry unseen, in locus order.
    const std::vector<Chance>& GetCarried() const { return m_carried; }
    // Wright's coefficient of inbreeding: the kinship of its parents.
    const mpq_class& GetInbreeding() const { return m_inbreeding; }

private:
    Box MakeBox(int animal) const;

    const CRegister& m_colony;
    const CColonyInference& m_inference;
    const CColourTable& m_colours;
    Language m_language;
    int m_generations;
    std::vector<Box> m_boxes;
    std::string m_sex;
    std::vector<Field> m_fields;
    std::string m_likelyGenotype;
    mpq_class m_likelyChance;
    bool m_likelyApproximate = false;
    std::vector<Chance> m_carried;
    mpq_class m_inbreeding;
};
