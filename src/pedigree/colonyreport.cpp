/*
 * Turns the result of a colony inference into lines of a listing, in German or English. The
 * constructor drives it all: it starts the listing, has WriteAnimal add a block for each animal
 * asked for, and closes with the assumption about founders and, if some groups of loci were
 * approximated, a note on them. The wording comes from one table picked by language, and
 * placeholders are filled just before a line is added. Headings, pairs and genotypes are laid out
 * by CInferenceSections. The inference must have ended as answered, since each animal's posterior
 * is read from it.
 */
#include "pedigree/colonyreport.h"

#include "inference/fractiontext.h"
#include "report/report.h"

#include <array>

// The language-dependent texts; "%d" becomes a number, "%s" a text.
struct ColonyReportTexts {
    // The fields are filled by position from kTexts, so their order is tied to the order of the
    // strings there. Nearly all are plain strings, and two swapped ones would still compile.
    std::string registerTitle;
    std::string animal;
    std::string sex;
    std::array<std::string, 3> sexes; // by Sex
    std::string colour;
    std::string notRecorded;
    std::string sire;
    std::string dam;
    std::string unknown;
    std::string pairs;
    std::string genotypes;
    std::string moreGenotypes;
    std::string carries;
    std::string assumed;
    // Takes the file name, the number of all animals and the number without a colour, in this
    // order.
    std::string withoutColour;
    // Stands in for pairs when at least one locus is approximate; takes the names of those loci.
    std::string pairsApproximate;
    std::string genotypesApproximate;
    std::string approximate;
    // Takes the number of approximate groups, then the number of all groups.
    std::string approximateGroups;
};

namespace {
// Indexed directly by Language, so the entries must stand in the order of its values: German
// first, then English. Reports keep a reference to their entry, which lives as long as the
// program.
const std::array<ColonyReportTexts, 2> kTexts = {{
    {"Zuchtbuch %s: %d Tier(e)",
     "Tier %s",
     "Geschlecht: ",
     {"unbekannt", "männlich", "weiblich"},
     "Farbe: ",
     "nicht erfasst",
     "Vater: ",
     "Mutter: ",
     "unbekannt",
     "Wahrscheinlichkeiten auf den Loci:",
     "Die wahrscheinlichsten Genotypen:",
     "... und %d weitere Genotyp(en)",
     "trägt %s: ",
     "Angenommen: jeder Gründer (ein Tier ohne erfasste Eltern, auch ein nicht erfasster "
     "Elternteil) ist jeder Genotyp, den seine Farbe und sein Genotyp erlauben, mit gleicher "
     "Wahrscheinlichkeit, unabhängig von den anderen Gründern.",
     "Zuchtbuch %s: %d Tier(e), %d ohne erfasste Farbe",
     "Wahrscheinlichkeiten auf den Loci (genähert bei %s):",
     "Die wahrscheinlichsten Genotypen (genähert):",
     " (genähert)",
     "Genähert: %d von %d Gruppe(n) von Loci, deren genaue Rechnung zu viel Arbeit wäre, "
     "durch wiederholtes Abgleichen der Familien (Belief Propagation über die Würfe); ihre "
     "Zahlen sind als genähert markiert und stehen nie als Bruch."},
    {"Colony register %s: %d animal(s)",
     "Animal %s",
     "Sex: ",
     {"unknown", "male", "female"},
     "Colour: ",
     "not recorded",
     "Sire: ",
     "Dam: ",
     "unknown",
     "Probabilities at the different loci:",
     "The most probable genotypes:",
     "... and %d more genotype(s)",
     "carries %s: ",
     "Assumed: every founder (an animal without recorded parents, and a parent not recorded) "
     "is equally likely to be any genotype that its colour and genotype allow, independently "
     "of the other founders.",
     "Colony register %s: %d animal(s), %d with no colour recorded",
     "Probabilities at the different loci (approximate at %s):",
     "The most probable genotypes (approximate):",
     " (approximate)",
     "Approximate: %d of %d group(s) of loci, whose exact answer would be too much work, by "
     "passing messages between the families again and again (belief propagation over the "
     "litters); their figures are marked approximate and are never written as fractions."},
}};

// Decimals of a carried allele's probability: 2/3 is printed as 0.6667.
constexpr int kDecimals = 4;
const std::string kIndent(CInferenceSections::kIndent);

} // namespace

// Both arguments serve as unchecked indices: a new value of Sex or Language needs its text in the
// table first.
std::string CColonyReport::SexText(Sex sex, Language language) {
    return kTexts[language].sexes[static_cast<std::size_t>(sex)];
}

// The name is filled in before the number, as the placeholders stand in the text: for a register
// "mice" of 12 animals the English title is "Colony register mice: 12 animal(s)".
std::string CColonyReport::RegisterTitle(Language language, const std::string& fileName,
                                         int animals) {
    return CInferenceSections::WithNumber(
        CInferenceSections::WithText(kTexts[language].registerTitle, fileName),
        static_cast<std::size_t>(animals));
}

void CColonyReport::WriteStart(CListing& listing, CInferenceSections& sections, Language language,
                               const std::string& fileName, int animals) {
    WriteStart(listing, sections, language, RegisterTitle(language, fileName, animals));
}

// The listing is cleared before anything is written, so whatever it held is gone; the heading of
// level 0 follows the report's header.
void CColonyReport::WriteStart(CListing& listing, CInferenceSections& sections, Language language,
                               const std::string& title) {
    listing.Clear();
    CReport::WriteHeader(listing, language);
    sections.WriteHeading(title, 0);
}

// The reference points into the constant table and stays valid.
const std::string& CColonyReport::AssumedText(Language language) {
    return kTexts[language].assumed;
}

// The listing, inference, register and colour table are held by reference. All members are set
// before the body runs, which matters because the body already writes through m_sections and
// m_texts.
CColonyReport::CColonyReport(CListing& listing, const CColonyInference& inference,
                             const CRegister& colony, const CColourTable& colours,
                             Language language, const std::string& fileName,
                             std::span<const int> animals)
    : m_listing(listing), m_inference(inference), m_colony(colony), m_colours(colours),
      m_language(language), m_texts(kTexts[language]),
      m_sections(listing, inference.GetGroups().GetSpace()) {
    // Counted over the whole register, not just the animals asked for, since the title sets it
    // against the register's full count. A negative colour means none is recorded.
    int withoutColour = 0;
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        withoutColour += colony.GetAnimal(animal).colour < 0 ? 1 : 0;
    }
    // The register's title with how many animals have no colour recorded.
    WriteStart(m_listing, m_sections, language,
               CInferenceSections::WithNumber(
                   CInferenceSections::WithNumber(
                       CInferenceSections::WithText(m_texts.withoutColour, fileName),
                       static_cast<std::size_t>(colony.GetAnimalCount())),
                   static_cast<std::size_t>(withoutColour)));
    // In the caller's order, and an animal given twice is written twice. An empty list leaves just
    // the title and the closing notes.
    for (const int animal : animals) {
        WriteAnimal(animal);
    }
    m_listing.AddBlankLines(2);
    m_listing.AddLine(kIndent + m_texts.assumed);
    // Left out when every group was answered exactly, as no figure is then marked approximate.
    if (const int approximate = inference.GetApproximateGroupCount(); approximate > 0) {
        m_listing.AddLine(kIndent +
                          CInferenceSections::WithNumber(
                              CInferenceSections::WithNumber(m_texts.approximateGroups,
                                                             static_cast<std::size_t>(approximate)),
                              static_cast<std::size_t>(inference.GetGroups().GetGroupCount())));
    }
}

// Takes the animal's index in the register, which has to be its index in the inference as well,
// because the record comes from the one and the probabilities from the other.
void CColonyReport::WriteAnimal(int animal) {
    m_sections.WriteHeading(CInferenceSections::WithText(m_texts.animal, m_colony.GetId(animal)),
                            2);
    const PedigreeAnimal& record = m_colony.GetAnimal(animal);
    // A negative index stands for a parent that is not recorded.
    const auto idOf = [&](int parent) {
        return parent >= 0 ? m_colony.GetId(parent) : m_texts.unknown;
    };
    m_listing.AddLine(kIndent + m_texts.sex + SexText(m_colony.GetSex(animal), m_language) + "  " +
                      m_texts.colour +
                      (record.colour >= 0 ? m_colours.GetColour(record.colour).names[m_language]
                                          : m_texts.notRecorded) +
                      "  " + m_texts.sire + idOf(record.sire) + "  " + m_texts.dam +
                      idOf(record.dam));
    // Kept until the end of the method, as the pairs, the genotypes and the carried alleles are
    // all read from it.
    const CAnimalPosterior posterior = m_inference.GetPosterior(animal);
    m_listing.AddLine(" ");
    // Names of the approximate loci, with a comma between two of them. Loci of one animal may
    // differ here, as each group of loci is answered in its own way; an empty string later selects
    // the plain heading.
    std::string approximateLoci;
    const CLocusTable& loci = m_inference.GetGroups().GetSpace().GetLoci();
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (posterior.IsApproximate(locus)) {
            approximateLoci += (approximateLoci.empty() ? "" : ", ") + loci.GetLocus(locus).name;
        }
    }
    m_listing.AddLine(
        kIndent + (approximateLoci.empty()
                       ? m_texts.pairs
                       : CInferenceSections::WithText(m_texts.pairsApproximate, approximateLoci)));
    m_sections.WritePairs([&](int locus) -> const std::vector<ItemProbability>& {
        return posterior.GetPairs(locus);
    });
    m_listing.AddLine(" ");
    // Marked separately from the loci, since a genotype spans them all.
    m_listing.AddLine(kIndent + (posterior.AreGenotypesApproximate() ? m_texts.genotypesApproximate
                                                                     : m_texts.genotypes));
    m_sections.WriteGenotypes(posterior.GetGenotypes(), m_texts.moreGenotypes);
    // The blank line sets off the carried alleles, so it is written only if there are some.
    if (!posterior.GetCarried().empty()) {
        m_listing.AddLine(" ");
    }
    // Each allele has its own mark, so exact and approximate figures can stand side by side.
    for (const CarriedAllele& carried : posterior.GetCarried()) {
        m_listing.AddLine(
            kIndent +
            CInferenceSections::WithText(m_texts.carries,
                                         loci.GetLocus(carried.locus).symbols[carried.allele]) +
            CFractionText::Decimal(carried.probability, kDecimals) +
            (carried.approximate ? m_texts.approximate : std::string()));
    }
}
