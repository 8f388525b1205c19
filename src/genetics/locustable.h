#pragma once

#include "genetics/genotype.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

struct LocusDef {
    std::string name;  // one upper-case letter
    int pairWidth = 0; // column width of one written pair
    int index = 0;
    int alleleCount = 0;                // named alleles, 2 or 3
    int openAllele = 0;                 // index of "-", equal to alleleCount
    std::array<std::string, 4> symbols; // dominant first, "-" in slot alleleCount
};

class CLocusTable {
public:
    CLocusTable();

    void DefineLocus(int locus, std::string_view definition);
    const LocusDef& GetLocus(int locus) const { return m_loci[locus]; }
    int FindAllele(int locus, std::string_view symbol) const;
    // Inline: matching a cross's combinations normalises every pair.
    AllelePair NormalisePair(AllelePair pair, int locus) const {
        if (pair.second < pair.first) {
            std::swap(pair.first, pair.second);
        }
        if (pair.second == m_loci[locus].openAllele && pair.first != 0) {
            std::swap(pair.first, pair.second);
        }
        return pair;
    }
    AllelePair HomozygousPair(AllelePair pair, int locus) const;

    // The genotype in allele columns, each pair filled to its locus's width.
    std::string FormatGenotype(const Genotype& genotype, bool withSpotting) const;
    // The same, appended to text, for the lines of a listing built in one go.
    void AppendGenotype(std::string& text, const Genotype& genotype, bool withSpotting) const;
    // The same written at out, which has GetGenotypeRoom() bytes of room; the end of the text.
    // Inline: the report and the colour list write a genotype a line. Where every column of a
    // locus has one width, each column's block goes to a fixed place in the line and its
    // spare end is overwritten by the next column's.
    char* WriteGenotype(char* out, const Genotype& genotype, bool withSpotting) const {
        if (!m_fixedColumns) {
            return WriteColumns(out, genotype, withSpotting);
        }
        const int last = withSpotting ? kSpottingLocus : kSpottingLocus - 1;
        for (int locus = 0; locus <= last; ++locus) {
            std::memcpy(out + m_columnStarts[locus],
                        m_blocks[locus][PairCode(genotype[locus])].data(), kColumnBlock);
        }
        return out + m_columnStarts[last + 1] - 1;
    }
    std::size_t GetGenotypeRoom() const { return m_genotypeRoom; }
    // The two symbols of a pair run together, as written in every listing.
    std::string PairText(AllelePair pair, int locus) const;
    // The same filled to the locus's width, as the columns of a genotype show it.
    std::string_view ColumnText(AllelePair pair, int locus) const {
        return m_columns[locus][PairCode(pair)].text;
    }

private:
    char* WriteColumns(char* out, const Genotype& genotype, bool withSpotting) const;

    // A written pair filled to its column width; its block in m_blocks when it fits.
    static constexpr std::size_t kColumnBlock = 16;
    struct Column {
        std::size_t width = 0;
        bool fits = false;
        std::string text;
    };

    std::array<LocusDef, kLocusCount> m_loci;
    // Per locus and pair, built with the locus.
    std::array<std::array<Column, kPairCodes>, kLocusCount> m_columns;
    // Each column followed by blanks in a block of fixed size, which copies without a call,
    // the blocks end to end; whether every column fits its block and has its locus's width,
    // and then where each starts in a genotype.
    std::array<std::array<std::array<char, kColumnBlock>, kPairCodes>, kLocusCount> m_blocks{};
    bool m_fixedColumns = true;
    std::array<std::size_t, kLocusCount + 1> m_columnStarts{};
    std::array<std::size_t, kLocusCount> m_widestColumns{};
    std::size_t m_genotypeRoom = kColumnBlock;
};
