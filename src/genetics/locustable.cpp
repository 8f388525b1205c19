#include "genetics/locustable.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
constexpr std::array<std::string_view, kLocusCount> kDefinitions = {
    "A a", "C c[b] c[h]", "E e e[f]", "G g", "P p", "Sp sp[+]"};
}

CLocusTable::CLocusTable() {
    for (int locus = 0; locus < kLocusCount; ++locus) {
        DefineLocus(locus, kDefinitions[locus]);
    }
}

void CLocusTable::DefineLocus(int locus, std::string_view definition) {
    LocusDef& def = m_loci[locus];
    def.index = locus;
    int named = 0;
    std::size_t pos = 0;
    for (int pass = 0; pass < 3 && pos < definition.size(); ++pass) {
        while (pos < definition.size() && definition[pos] == ' ') {
            ++pos;
        }
        const std::size_t end = std::min(definition.find(' ', pos), definition.size());
        if (end > pos) {
            def.symbols[named] = std::string(definition.substr(pos, end - pos));
            def.pairWidth = 2 * static_cast<int>(end - pos);
            ++named;
        }
        pos = end + 1; // the ending blank is consumed
    }
    def.symbols[named] = "-";
    def.alleleCount = named;
    def.openAllele = named;
    def.name = std::string(
        1, static_cast<char>(std::toupper(static_cast<unsigned char>(def.symbols[0][0]))));
    for (int first = 0; first <= def.openAllele; ++first) {
        for (int second = 0; second <= def.openAllele; ++second) {
            std::string& column = m_columns[locus][PairCode({first, second})];
            column = PairText({first, second}, locus);
            if (column.size() < static_cast<std::size_t>(def.pairWidth)) {
                column.resize(static_cast<std::size_t>(def.pairWidth), ' ');
            }
        }
    }
}

int CLocusTable::FindAllele(int locus, std::string_view symbol) const {
    const LocusDef& def = m_loci[locus];
    for (int allele = 0; allele <= def.openAllele; ++allele) {
        if (def.symbols[allele] == symbol) {
            return allele;
        }
    }
    return -1;
}

AllelePair CLocusTable::NormalisePair(AllelePair pair, int locus) const {
    if (pair.second < pair.first) {
        std::swap(pair.first, pair.second);
    }
    if (pair.second == m_loci[locus].openAllele && pair.first != 0) {
        std::swap(pair.first, pair.second);
    }
    return pair;
}

AllelePair CLocusTable::HomozygousPair(AllelePair pair, int locus) const {
    if (locus == kSpottingLocus) {
        return pair;
    }
    const int open = m_loci[locus].openAllele;
    if (pair.second == open) {
        return {pair.first, pair.first};
    }
    if (pair.first == open) {
        return {pair.second, pair.second};
    }
    return pair;
}

std::string CLocusTable::PairText(AllelePair pair, int locus) const {
    const LocusDef& def = m_loci[locus];
    return def.symbols[pair.first] + def.symbols[pair.second];
}

std::string CLocusTable::FormatGenotype(const Genotype& genotype, bool withSpotting) const {
    std::string text;
    AppendGenotype(text, genotype, withSpotting);
    return text;
}

void CLocusTable::AppendGenotype(std::string& text, const Genotype& genotype,
                                 bool withSpotting) const {
    const int last = withSpotting ? kSpottingLocus : kSpottingLocus - 1;
    // Sized once and copied in: the report and the colour list write a genotype a line.
    std::size_t width = static_cast<std::size_t>(last);
    for (int locus = 0; locus <= last; ++locus) {
        width += m_columns[locus][PairCode(genotype[locus])].size();
    }
    const std::size_t at = text.size();
    text.resize(at + width);
    char* out = text.data() + at;
    for (int locus = 0; locus <= last; ++locus) {
        const std::string& column = m_columns[locus][PairCode(genotype[locus])];
        out = std::copy(column.begin(), column.end(), out);
        if (locus != last) {
            *out++ = ' ';
        }
    }
}
