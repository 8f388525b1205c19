/*
 * Builds the allele symbols of the loci and, from them, ready-made text for every allele pair, so
 * that writing a genotype is mostly copying blocks. The constructor defines the loci in index
 * order; DefineLocus fills one locus's symbols and columns, then recomputes the line layout over
 * the whole table. Symbols are looked up through FindAllele, while genotypes are written from the
 * prepared columns, found by PairCode.
 */
#include "genetics/locustable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace {
// The position of a symbol is its allele index, so reordering a definition changes what stored
// pairs mean: {1, 1} at the last locus is sp[+]sp[+].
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
    // At most three named symbols are taken, which leaves a slot for "-" in the array of four.
    for (int pass = 0; pass < 3 && pos < definition.size(); ++pass) {
        while (pos < definition.size() && definition[pos] == ' ') {
            ++pos;
        }
        const std::size_t end = std::min(definition.find(' ', pos), definition.size());
        if (end > pos) {
            def.symbols[named] = std::string(definition.substr(pos, end - pos));
            // The last symbol read decides the width, so it has to be a longest one: "E e e[f]"
            // gives 2 * 4 = 8.
            def.pairWidth = 2 * static_cast<int>(end - pos);
            ++named;
        }
        pos = end + 1; // the ending blank is consumed
    }
    def.symbols[named] = "-";
    def.alleleCount = named;
    def.openAllele = named;
    m_widestColumns[locus] = 0;
    def.name = std::string(
        1, static_cast<char>(std::toupper(static_cast<unsigned char>(def.symbols[0][0]))));
    for (int first = 0; first <= def.openAllele; ++first) {
        for (int second = 0; second <= def.openAllele; ++second) {
            Column& column = m_columns[locus][PairCode({first, second})];
            column.text = PairText({first, second}, locus);
            if (column.text.size() < static_cast<std::size_t>(def.pairWidth)) {
                column.text.resize(static_cast<std::size_t>(def.pairWidth), ' ');
            }
            column.width = column.text.size();
            // Strictly less, as the block must also hold the blank after the text.
            column.fits = column.width < kColumnBlock;
            m_widestColumns[locus] = std::max(m_widestColumns[locus], column.text.size());
            auto& block = m_blocks[locus][PairCode({first, second})];
            block.fill(' ');
            if (column.fits) {
                std::copy(column.text.begin(), column.text.end(), block.begin());
            }
        }
    }
    // Recomputed over all loci at each call. A locus not yet defined has a column that does not
    // fit, so the flag stays false until the constructor reaches the last one. The starts are then
    // 0, 3, 12, 21, 24, 27 and 38.
    m_fixedColumns = true;
    for (int each = 0; each < kLocusCount; ++each) {
        const int open = m_loci[each].openAllele;
        for (int first = 0; first <= open; ++first) {
            for (int second = 0; second <= open; ++second) {
                const Column& column = m_columns[each][PairCode({first, second})];
                m_fixedColumns = m_fixedColumns && column.fits &&
                                 column.width == static_cast<std::size_t>(m_loci[each].pairWidth);
            }
        }
        m_columnStarts[each + 1] = m_columnStarts[each] + m_widestColumns[each] + 1;
    }
    // Each column with its blank, and the spare end of a whole block copied last.
    m_genotypeRoom = kColumnBlock;
    for (const std::size_t widest : m_widestColumns) {
        m_genotypeRoom += widest + 1;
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

// Replaces an open allele by its partner, so {0, open} becomes {0, 0}, while two different named
// alleles stay as they are. Spotting is left alone, since "Sp-" would become the pair that the
// parser rejects as lethal.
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
    // Grows by the full room first, because a block copy writes past the end of the text, then
    // cuts back to the end returned. The address is taken after the resize, which may move the
    // buffer.
    const std::size_t at = text.size();
    text.resize(at + m_genotypeRoom);
    const char* const end = WriteGenotype(text.data() + at, genotype, withSpotting);
    text.resize(static_cast<std::size_t>(end - text.data()));
}

char* CLocusTable::WriteColumns(char* out, const Genotype& genotype, bool withSpotting) const {
    const int last = withSpotting ? kSpottingLocus : kSpottingLocus - 1;
    // A column that fits is copied as a whole block with its blank, the spare end overwritten
    // by the next column.
    for (int locus = 0; locus <= last; ++locus) {
        const std::size_t code = PairCode(genotype[locus]);
        const Column& column = m_columns[locus][code];
        if (column.fits) {
            std::memcpy(out, m_blocks[locus][code].data(), kColumnBlock);
        } else {
            std::memcpy(out, column.text.data(), column.width);
            out[column.width] = ' ';
        }
        out += column.width + 1;
    }
    // Steps back over the blank after the last column.
    return out - 1;
}
