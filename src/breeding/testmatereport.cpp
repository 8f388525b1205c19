/*
 * Writes one animal's test matings as sections of the listing. The constructor puts out the start,
 * the animal's record and either the confidence asked for or the sentence that nothing is left to
 * test; it then calls WriteAllele for each allele and ends with the notes. WriteAllele first
 * collects its table as rows of text, then measures them and writes them aligned. The figures come
 * ready from the caller, a young count of 0 standing for a confidence not reached.
 */
#include "breeding/testmatereport.h"

#include "inference/fractiontext.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyreport.h"

#include <algorithm>
#include <array>

namespace {
// The language-dependent texts; each "%s" becomes a text, in order.
struct TestMateTexts {
    std::string title;
    // Filled in order with sex, colour, sire and dam, so a translation must keep that order.
    std::string record;
    std::string notRecorded;
    std::string unknown;
    std::string confidence;
    std::string carries;
    std::string bought;
    std::string never;
    std::string explained;
    std::string nothing;
    std::array<std::string, 5> columns;
    // Begins with its own blank, since it is appended directly to the decimal.
    std::string approximate;
    std::string approximateNote;
};

const std::array<TestMateTexts, 2> kTexts = {{
    {"Testpaarungen von %s",
     "Geschlecht: %s  Farbe: %s  Vater: %s  Mutter: %s",
     "nicht erfasst",
     "unbekannt",
     "Junge: die wenigsten, unter denen mit einer Wahrscheinlichkeit von mindestens %s eines "
     "das Allel zeigt, wenn %s es trägt.",
     "trägt %s: %s",
     "zugekauft %s",
     "über %s",
     "Nachweis: dass eines der Jungen das Allel zeigt, wenn das Tier es trägt; Träger danach: "
     "dass es das Allel trägt, wenn keines der Jungen es zeigt.",
     "%s trägt kein rezessives Allel, das eine Testpaarung klären könnte: jedes ist gewiss "
     "oder ausgeschlossen.",
     {"Partner", "Farbe", "Junge", "Nachweis", "Träger danach"},
     " (genähert)",
     "Genähert: die genaue Antwort des Zuchtbuchs wäre zu viel Arbeit; die Zahlen der Paare "
     "folgen der genäherten, sind als genähert markiert und stehen nie als Bruch."},
    {"Test matings of %s",
     "Sex: %s  Colour: %s  Sire: %s  Dam: %s",
     "not recorded",
     "unknown",
     "Young: the fewest among which one shows the allele with a chance of at least %s if %s "
     "carries it.",
     "carries %s: %s",
     "bought %s",
     "over %s",
     "Detection: that one of the young shows the allele if the animal carries it; carrier "
     "after: that it carries the allele when none of the young shows it.",
     "%s may carry no recessive allele that a test mating could tell: each is certain or ruled "
     "out.",
     {"Mate", "Colour", "Young", "Detection", "Carrier after"},
     " (approximate)",
     "Approximate: the register's exact answer would be too much work; the pairs' figures "
     "follow the approximate one, are marked approximate and are never written as fractions."},
}};

constexpr int kDecimals = 4;
const std::string kIndent(CInferenceSections::kIndent);

// text with each "%s" replaced by the next value.
std::string Filled(std::string text, std::initializer_list<std::string_view> values) {
    // The search goes on behind each inserted value, so a "%s" inside an id is not filled by the
    // next value. In "carries %s: %s" with "b" the first is found at 8 and the search resumes at
    // 9.
    std::size_t from = 0;
    for (const std::string_view value : values) {
        const std::size_t at = text.find("%s", from);
        // Surplus values are dropped; a "%s" with no value left for it stays in the text.
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// Columns a text takes: UTF-8 continuation bytes take none.
std::size_t Characters(const std::string& text) {
    // A continuation byte has the top bits 10. The two bytes of "ü", 0xC3 and 0xBC, give 0xC0 and
    // 0x80 under the mask, so the letter counts once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}
} // namespace

std::string CTestMateReport::NothingText(Language language, const std::string& id) {
    return Filled(kTexts[language].nothing, {id});
}

CTestMateReport::CTestMateReport(CListing& listing, const Register& colony, Language language,
                                 int animal, const mpq_class& confidence,
                                 std::span<const AlleleTest> tests)
    : m_listing(listing), m_register(colony), m_language(language),
      m_sections(listing, colony.space) {
    const TestMateTexts& texts = kTexts[language];
    const CRegister& records = colony.colony;
    CColonyReport::WriteStart(m_listing, m_sections, language, colony.fileName,
                              records.GetAnimalCount());
    const std::string& id = records.GetId(animal);
    m_sections.WriteHeading(Filled(texts.title, {id}), 2);
    const PedigreeAnimal& record = records.GetAnimal(animal);
    // Returns a copy, which lives until the end of the AddLine statement below, so the views that
    // Filled takes of it stay valid. A negative parent is an unknown one.
    const auto idOf = [&](int parent) {
        return parent >= 0 ? records.GetId(parent) : texts.unknown;
    };
    m_listing.AddLine(
        kIndent +
        Filled(texts.record,
               {CColonyReport::SexText(records.GetSex(animal), language),
                record.colour >= 0 ? colony.colours.GetColour(record.colour).names[language]
                                   : texts.notRecorded,
                idOf(record.sire), idOf(record.dam)}));
    m_listing.AddLine(" ");
    if (tests.empty()) {
        m_listing.AddLine(kIndent + NothingText(language, id));
    } else {
        m_listing.AddLine(kIndent + Filled(texts.confidence,
                                           {CFractionText::Decimal(confidence, kDecimals), id}));
    }
    for (const AlleleTest& test : tests) {
        WriteAllele(test);
    }
    m_listing.AddBlankLines(2);
    if (!tests.empty()) {
        m_listing.AddLine(kIndent + texts.explained);
    }
    if (std::any_of(tests.begin(), tests.end(),
                    [](const AlleleTest& test) { return test.approximate; })) {
        m_listing.AddLine(kIndent + texts.approximateNote);
    }
    m_listing.AddLine(kIndent + CColonyReport::AssumedText(language));
}

void CTestMateReport::WriteAllele(const AlleleTest& test) {
    const TestMateTexts& texts = kTexts[m_language];
    const CRegister& records = m_register.colony;
    const std::string& symbol =
        m_register.space.GetLoci().GetLocus(test.locus).symbols[test.allele];
    // An exact chance gets its fraction, as in "0.5000 (1/2)"; an approximate one gets the mark
    // instead, since a fraction would look exact.
    m_sections.WriteHeading(
        Filled(
            texts.carries,
            {symbol, CFractionText::Decimal(test.carrier, kDecimals) +
                         (test.approximate ? texts.approximate
                                           : " (" + CFractionText::Fraction(test.carrier) + ")")}),
        2);
    std::vector<std::array<std::string, 5>> rows;
    // The headings go in as the first row so that they count towards the column widths.
    rows.push_back(texts.columns);
    for (const MateTest& mate : test.mates) {
        std::array<std::string, 5>& row = rows.emplace_back();
        // A bought mate has no id and no record, so its genotype stands in the first cell and its
        // colour is matched from that genotype.
        if (mate.mate == CTestMating::kBoughtMate) {
            row[0] = Filled(texts.bought,
                            {CInferenceTable::GenotypeText(m_register.space, test.boughtGenotype)});
            row[1] = m_register.colours
                         .GetColour(m_register.colours.MatchColour(
                             m_register.space.GetGenotype(test.boughtGenotype)))
                         .names[m_language];
        } else {
            row[0] = records.GetId(mate.mate);
            const int colour = records.GetAnimal(mate.mate).colour;
            row[1] = colour >= 0 ? m_register.colours.GetColour(colour).names[m_language]
                                 : texts.notRecorded;
        }
        // young is 0 when even kMaxYoung young do not reach the confidence. The cell then reads
        // "over" that number, the detection beside it is the one for kMaxYoung young, and the last
        // cell stays empty.
        row[2] = mate.young > 0 ? std::to_string(mate.young)
                                : Filled(texts.never, {std::to_string(CTestMating::kMaxYoung)});
        row[3] = CFractionText::Decimal(mate.detection, kDecimals);
        row[4] = mate.young > 0 ? CFractionText::Decimal(mate.carrierAfter, kDecimals) : "";
    }
    std::array<std::size_t, 5> widths{};
    for (const std::array<std::string, 5>& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], Characters(row[column]));
        }
    }
    for (const std::array<std::string, 5>& row : rows) {
        std::string line = kIndent;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            if (column + 1 < row.size()) {
                // Pads to the column's width plus two blanks, counted in characters: a cell of 4
                // in a column of 10 gets 8. At least 2 are added, as the width is the column's
                // maximum.
                line.append(widths[column] + 2 - Characters(row[column]), ' ');
            }
        }
        // An empty last cell leaves the row ending in padding, which is cut here; for a line of
        // blanks alone, npos + 1 is 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        m_listing.AddLine(line);
    }
}
