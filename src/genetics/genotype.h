#pragma once

#include <array>
#include <compare>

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

// One pair per locus in table order A, C, E, G, P, Sp.
using Genotype = std::array<AllelePair, kLocusCount>;
