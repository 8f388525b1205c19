/*
 * Lays out the finished health figures as listing sections, in one pass from top to bottom, so the
 * order of the statements is the order on the page. The figures come from the health object and
 * the names and colours from the register, joined by the animal's index; both must therefore stem
 * from the same pedigree. The health object must have run to its end with at least one animal
 * alive, since the means divide by that count.
 */
#include "breeding/healthreport.h"

#include "inference/fractiontext.h"
#include "inference/inferencesections.h"
#include "pedigree/colonyreport.h"
#include "report/listingtable.h"

#include <algorithm>
#include <array>

namespace {
// The language-dependent texts; each "%d" becomes a number.
struct HealthReportTexts {
    std::string title;
    std::string living;
    // Padded with blanks to the same width as the equivalents' text, 36 characters in both
    // languages, so that the two figures stand below each other; a new wording needs its blanks
    // counted again.
    std::string diversity;
    std::string equivalents;
    std::string animalsTitle;
    std::array<std::string, 4> animalColumns;
    std::string foundersTitle;
    std::array<std::string, 2> founderColumns;
    std::string assumed;
};

// Indexed directly by the language, German first, so the order of the entries must match the
// enumeration.
const std::array<HealthReportTexts, 2> kTexts = {{
    {"Genetische Gesundheit der lebenden Kolonie:",
     "Lebende Tiere: %d von %d im Zuchtbuch",
     "Genetische Vielfalt (GD):           ",
     "Gründergenom-Äquivalente (FGE):     ",
     "Die lebenden Tiere nach mittlerer Verwandtschaft, die niedrigste zuerst (die wertvollsten "
     "für die Zucht):",
     {"Tier", "Farbe", "Mittlere Verwandtschaft", "Inzucht"},
     "Anteil der Gründer an den Genen der lebenden Kolonie:",
     {"Gründer", "Anteil"},
     "Angenommen: die Gründer (Tiere ohne erfasste Eltern, auch ein nicht erfasster Elternteil) "
     "sind nicht verwandt und nicht ingezüchtet; ein Tier mit einem erfassten Elternteil ist "
     "Gründer der Hälfte seiner Gene. Nicht lebende Tiere zählen nur als Vorfahren."},
    {"Genetic health of the living colony:",
     "Living animals: %d of %d in the register",
     "Gene diversity (GD):                ",
     "Founder genome equivalents (FGE):   ",
     "The living animals by mean kinship, lowest first (the most valuable to breed):",
     {"Animal", "Colour", "Mean kinship", "Inbreeding"},
     "The founders' share of the living colony's genes:",
     {"Founder", "Share"},
     "Assumed: the founders (animals without recorded parents, and a parent not recorded) are "
     "unrelated and not inbred; an animal with one recorded parent is the founder of half its "
     "genes. Animals that are not alive count as ancestors only."},
}};

constexpr int kDecimals = 4;
// A figure from 0 to 1 takes six characters at four decimals, as 0.1250 does; it has to follow
// kDecimals.
constexpr std::size_t kFigureWidth = 6;
const std::string kIndent(CInferenceSections::kIndent);

std::string Exact(const mpq_class& value) {
    return CFractionText::Decimal(value, kDecimals) + " (" + CFractionText::Fraction(value) + ")";
}
} // namespace

CHealthReport::CHealthReport(CListing& listing, const CPlanReport::Register& record,
                             const CColonyHealth& health, Language language) {
    const HealthReportTexts& texts = kTexts[language];
    const CRegister& colony = record.colony;
    const CColourTable& colours = record.colours;
    CInferenceSections sections(listing, record.space);
    CColonyReport::WriteStart(listing, sections, language, record.fileName,
                              colony.GetAnimalCount());
    sections.WriteHeading(texts.title, 2);
    const std::vector<int>& living = health.GetLiving();
    // The inner call puts in the number of living animals and the outer one the size of the
    // register, so both languages must name them in this order.
    listing.AddLine(kIndent + CInferenceSections::WithNumber(
                                  CInferenceSections::WithNumber(texts.living, living.size()),
                                  static_cast<std::size_t>(colony.GetAnimalCount())));
    listing.AddLine(kIndent + texts.diversity + Exact(health.GetGeneDiversity()));
    listing.AddLine(kIndent + texts.equivalents + Exact(health.GetFounderGenomeEquivalents()));

    sections.WriteHeading(texts.animalsTitle, 2);
    // Each mean is worked out once and kept beside its animal, as GetMeanKinship divides anew at
    // each call and the sort would ask for it many times.
    std::vector<std::pair<mpq_class, int>> byMean;
    byMean.reserve(living.size());
    for (const int animal : living) {
        byMean.emplace_back(health.GetMeanKinship(animal), animal);
    }
    // Only the means are compared, so equal ones stay in file order. They are compared as exact
    // fractions: two animals whose printed decimals agree may still differ and are placed by that
    // difference.
    std::stable_sort(byMean.begin(), byMean.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    CListingTable animals({texts.animalColumns.begin(), texts.animalColumns.end()});
    animals.SetLeast(2, kFigureWidth);
    for (const auto& [mean, animal] : byMean) {
        const int colour = colony.GetAnimal(animal).colour;
        // The cells follow the order of animalColumns. A negative colour means none is known and
        // must not reach the colour table as an index.
        animals.AddRow({colony.GetId(animal),
                        colour < 0 ? "-" : colours.GetColour(colour).names[language],
                        CFractionText::Decimal(mean, kDecimals),
                        CFractionText::Decimal(health.GetInbreeding(animal), kDecimals)});
    }
    animals.Write(listing, kIndent);

    sections.WriteHeading(texts.foundersTitle, 2);
    CListingTable founders({texts.founderColumns.begin(), texts.founderColumns.end()});
    // A living animal with a parent not recorded turns up here as well as in the table above, as
    // the founder of that half of its genes.
    for (const FounderShare& founder : health.GetRepresentation()) {
        founders.AddRow({colony.GetId(founder.founder), Exact(founder.share)});
    }
    founders.Write(listing, kIndent);
    listing.AddBlankLines(2);
    listing.AddLine(kIndent + texts.assumed);
}

// The text belongs to the constant table, so the reference stays good while the program runs.
const std::string& CHealthReport::AssumedText(Language language) {
    return kTexts[language].assumed;
}
