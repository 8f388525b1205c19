/*
 * Collects all that a pedigree paper shows while it is constructed, so that the getters only hand
 * out stored values. The constructor builds the tree of ancestors box by box through MakeBox, then
 * adds the animal's chosen columns, its inferred genetics and its inbreeding. DefaultColumns needs
 * no paper and can supply the columns beforehand.
 */
#include "breeding/pedigreepaper.h"

#include "breeding/kinship.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyreport.h"
#include "register/animalfields.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// Headings of the columns a breeder keeps for an animal's name and birth, lower case.
constexpr std::array<std::string_view, 5> kDefaultColumnNames = {"name", "rufname", "born",
                                                                 "geboren", "birth"};

// Shifts only A to Z, 'B' (66) to 'b' (98), whatever the locale; other bytes, such as those of
// UTF-8 letters, pass unchanged.
std::string Lower(std::string_view text) {
    std::string lower(CAnimalFields::Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}
} // namespace

CPedigreePaper::CPedigreePaper(const CRegister& colony, const CColonyInference& inference,
                               const CColourTable& colours, Language language, int animal,
                               int generations, std::span<const int> columns)
    : m_colony(colony), m_inference(inference), m_colours(colours), m_language(language),
      m_generations(std::clamp(generations, kMinGenerations, kMaxGenerations)) {
    // Counts the animal and its ancestors: 3 generations give 16 - 1 = 15 boxes, 4 give 31.
    const std::size_t boxes = (std::size_t{2} << m_generations) - 1;
    m_boxes.reserve(boxes);
    m_boxes.push_back(MakeBox(animal));
    for (std::size_t box = 1; box < boxes; ++box) {
        // The young's box has a lower index and is already filled. Boxes 5 and 6 both lead to box
        // 2, the odd one as its sire, the even one as its dam.
        const int young = m_boxes[(box - 1) / 2].animal;
        int parent = -1;
        // An unknown animal's ancestors still get empty boxes, as a place in the tree is found by
        // index alone.
        if (young >= 0) {
            const PedigreeAnimal& record = colony.GetAnimal(young);
            parent = box % 2 == 1 ? record.sire : record.dam;
        }
        m_boxes.push_back(MakeBox(parent));
    }
    m_sex = CColonyReport::SexText(colony.GetSex(animal), language);
    for (const int column : columns) {
        m_fields.push_back({std::string(CAnimalFields::Trim(colony.GetColumnName(column))),
                            std::string(CAnimalFields::Trim(colony.GetField(animal, column)))});
    }
    const CAnimalPosterior posterior = inference.GetPosterior(animal);
    // Needs at least one genotype in the posterior, and takes the first as the most probable.
    const ItemProbability& likely = posterior.GetGenotypes().front();
    m_likelyGenotype = CInferenceTable::GenotypeText(inference.GetGroups().GetSpace(), likely.item);
    m_likelyChance = likely.probability;
    m_likelyApproximate = posterior.AreGenotypesApproximate();
    const CLocusTable& loci = inference.GetGroups().GetSpace().GetLoci();
    for (const CarriedAllele& carried : posterior.GetCarried()) {
        m_carried.push_back({loci.GetLocus(carried.locus).symbols[carried.allele],
                             carried.probability, carried.approximate});
    }
    const PedigreeAnimal& record = colony.GetAnimal(animal);
    // With a parent unknown the coefficient keeps its initial 0. Otherwise it comes from the
    // register's whole pedigree, not just the generations drawn.
    if (record.sire >= 0 && record.dam >= 0) {
        const Pedigree pedigree = colony.GetPedigree();
        m_inbreeding = CKinship(pedigree).GetKinship(record.sire, record.dam);
    }
}

std::vector<int> CPedigreePaper::DefaultColumns(const CRegister& colony) {
    std::vector<int> columns;
    for (int column = 0; column < colony.GetColumnCount(); ++column) {
        const std::string name = Lower(colony.GetColumnName(column));
        // The whole trimmed heading must match: " Name " is taken, "nickname" is not. Columns the
        // register gives a kind of their own are passed over.
        if (colony.GetColumnKind(column) == CRegister::kOtherColumn &&
            std::find(kDefaultColumnNames.begin(), kDefaultColumnNames.end(), name) !=
                kDefaultColumnNames.end()) {
            columns.push_back(column);
        }
    }
    return columns;
}

// Reads the colony, inference, colours and language, so these must be set before the constructor's
// body calls it.
CPedigreePaper::Box CPedigreePaper::MakeBox(int animal) const {
    Box box;
    box.animal = animal;
    if (animal < 0) {
        return box;
    }
    box.id = m_colony.GetId(animal);
    const PedigreeAnimal& record = m_colony.GetAnimal(animal);
    box.colourIndex = record.colour;
    if (record.colour >= 0) {
        box.colour = m_colours.GetColour(record.colour).names[m_language];
    }
    if (const int column = m_colony.FindColumn(CRegister::ColumnGenotype); column >= 0) {
        box.genotype = CAnimalFields::Trim(m_colony.GetField(animal, column));
    }
    // A blank field counts as not recorded. The inferred genotype stands in only when exactly one
    // is left and it is exact; with two possible, the box stays without one.
    if (box.genotype.empty()) {
        const CAnimalPosterior posterior = m_inference.GetPosterior(animal);
        if (posterior.GetGenotypes().size() == 1 && !posterior.AreGenotypesApproximate()) {
            box.genotype = CInferenceTable::GenotypeText(m_inference.GetGroups().GetSpace(),
                                                         posterior.GetGenotypes().front().item);
        }
    }
    return box;
}
