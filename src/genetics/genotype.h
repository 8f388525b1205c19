#pragma once

#include <array>
#include <compare>
#include <cstddef>

// The two alleles of one locus, as indices into that locus's symbols.
struct AllelePair {
    int first = 0;
    int second = 0;

    friend constexpr bool operator==(const AllelePair&, const AllelePair&) = default;
    friend constexpr auto operator<=>(const AllelePair&, const AllelePair&) = default;
};

inline constexpr int kLocusCount = 6;
inline constexpr int kColourLocusCount = 5; // A to P; spotting never names a colour
inline constexpr int kSpottingLocus = 5;

// A pair as one small number, for tables indexed by pair: at most four symbols a locus.
inline constexpr std::size_t kPairCodes = 16;
constexpr std::size_t PairCode(AllelePair pair) {
    return static_cast<std::size_t>(pair.first * 4 + pair.second);
}

// One pair per locus in table order A, C, E, G, P, Sp.
using Genotype = std::array<AllelePair, kLocusCount>;
