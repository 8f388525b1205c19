/*
 * Turns an inference answer into tab-separated text. Lines first gathers the rows, which hold
 * pointers and views into the answer and the tables, so those must stay alive and unchanged until
 * writing ends. CIntegerTexts then counts how often each numerator or denominator occurs in the
 * rows, and Write asks it for the same integers once per occurrence while building the text. The
 * string form of Write runs the piecewise one and joins its pieces.
 */
#include "inference/inferencetable.h"

#include "inference/fractiontext.h"

#include <functional>
#include <map>

namespace {
constexpr int kDecimals = 4;
// The table is handed on in pieces of about this many bytes.
constexpr std::size_t kPieceSize = 1 << 16;

// A line of the table before its fraction is written.
struct Line {
    std::string_view section;
    std::string parent;
    std::string_view locus;
    std::string item;
    const mpq_class* probability = nullptr;
};

// Parents are numbered from 1 in the rows, though from 0 in the answer. A column that does not
// apply to a section is left empty rather than dropped, so that every row has the same number of
// fields.
std::vector<Line> Lines(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                        const CColourTable& colours, Language language) {
    std::vector<Line> lines;
    const CLocusTable& loci = space.GetLoci();
    for (int parent = 0; parent < 2; ++parent) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            for (const ItemProbability& pair : answer.GetPairs(parent, locus)) {
                lines.push_back({"pair", std::to_string(parent + 1), loci.GetLocus(locus).name,
                                 loci.PairText(space.GetPair(locus, pair.item), locus),
                                 &pair.probability});
            }
        }
    }
    for (int parent = 0; parent < 2; ++parent) {
        for (const ItemProbability& genotype : answer.GetGenotypes(parent)) {
            lines.push_back({"genotype", std::to_string(parent + 1), "",
                             CInferenceTable::GenotypeText(space, genotype.item),
                             &genotype.probability});
        }
    }
    for (const ItemProbability& colour : answer.GetNext()) {
        lines.push_back(
            {"next", "", "", colours.GetColour(colour.item).names[language], &colour.probability});
    }
    return lines;
}

// The digits of the fractions' numerators and denominators. Those of an integer of many
// thousand digits cost more than the rest of the table, and the lines share them: open parents
// give both parents the same fractions, most over one denominator. So the digits of an integer
// that several lines show are made once and kept until the last of them.
class CIntegerTexts {
public:
    // Numerators and denominators are counted together: for 1/2, 1/2 and 1/4 the integer 1 has
    // three uses, 2 has two and 4 has one. The entry of 4 is then dropped, and Append converts it
    // directly. The keys refer to the integers inside the fractions, so these must outlive this
    // object.
    explicit CIntegerTexts(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            ++m_shared[line.probability->get_num()].uses;
            ++m_shared[line.probability->get_den()].uses;
        }
        std::erase_if(m_shared, [](const auto& entry) { return entry.second.uses == 1; });
    }

    // To be called once per counted use, since each call for a shared integer takes one use off
    // its count.
    void Append(std::string& text, const mpz_class& value) {
        const auto found = m_shared.find(value);
        if (found == m_shared.end()) {
            text += value.get_str();
            return;
        }
        Shared& shared = found->second;
        // The text of an integer has at least one digit, so an empty one means that it is not made
        // yet.
        if (shared.text.empty()) {
            shared.text = value.get_str();
        }
        text += shared.text;
        // Must come after the append: the erase destroys the entry that shared refers to.
        if (--shared.uses == 0) {
            m_shared.erase(found);
        }
    }

private:
    struct Shared {
        int uses = 0;
        std::string text;
    };
    struct Order {
        // Compares values, not addresses, so that equal integers in different fractions meet in
        // one entry.
        bool operator()(const mpz_class& l, const mpz_class& r) const {
            return mpz_cmp(l.get_mpz_t(), r.get_mpz_t()) < 0;
        }
    };
    std::map<std::reference_wrapper<const mpz_class>, Shared, Order> m_shared;
};
} // namespace

std::string CInferenceTable::GenotypeText(const CGenotypeSpace& space, int genotype) {
    std::string item;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (locus > 0) {
            item += ' ';
        }
        item +=
            space.GetLoci().PairText(space.GetPair(locus, space.GetPairOf(genotype, locus)), locus);
    }
    return item;
}

void CInferenceTable::Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                            const CColourTable& colours, Language language,
                            const std::function<void(std::string_view)>& write) {
    const std::vector<Line> lines = Lines(answer, space, colours, language);
    CIntegerTexts integers(lines);
    std::string text = "section\tparent\tlocus\titem\tfraction\tprobability\n";
    for (const Line& line : lines) {
        for (const std::string_view field : {line.section, std::string_view(line.parent),
                                             line.locus, std::string_view(line.item)}) {
            text += field;
            text += '\t';
        }
        // As CFractionText::Fraction writes it.
        integers.Append(text, line.probability->get_num());
        text += '/';
        integers.Append(text, line.probability->get_den());
        text += '\t';
        text += CFractionText::Decimal(*line.probability, kDecimals);
        text += '\n';
        // Checked after a whole line, so a piece ends with a line and may run past kPieceSize. The
        // view is good only during the call, because text is then cleared and filled again.
        if (text.size() >= kPieceSize) {
            write(text);
            text.clear();
        }
    }
    // Without any rows this hands on the heading alone; if the last row has just filled a piece,
    // it hands on an empty one.
    write(text);
}

std::string CInferenceTable::Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                                   const CColourTable& colours, Language language) {
    std::string table;
    Write(answer, space, colours, language, [&table](std::string_view piece) { table += piece; });
    return table;
}
