#pragma once

#include <gmpxx.h>

#include <map>

// What n young of a test mating show if the animal carries the allele. Given both parents'
// genotypes the young are independent, each showing the allele with a chance k/1024 (4 per
// locus, five loci); given the register they are not, so the pair's states that carry are
// kept apart, weighed by their chance given that the animal carries, grouped by k.
class CDetectionCurve {
public:
    static constexpr unsigned kWhole = 1024;

    // A state in which one young shows the allele with chance shows/kWhole.
    void Add(unsigned shows, const mpz_class& weight);
    // The same of an approximate answer, in floating point: the curve is approximate then,
    // its figures binary fractions never to be shown as fractions.
    void AddApproximate(unsigned shows, double share);
    bool IsApproximate() const { return m_approximate; }

    // That at least one of the young shows the allele, given that the animal carries it.
    mpq_class GetDetection(int young) const;
    // The least number of young from 1 to most whose detection reaches the confidence; 0 where
    // none does.
    int GetYoungFor(const mpq_class& confidence, int most) const;
    // That the animal carries the allele (carrier before) once young none of which shows it
    // were born, by Bayes' rule: a young of a state that does not carry never shows it.
    static mpq_class GetCarrierAfter(const mpq_class& carrier, const mpq_class& detection);

private:
    std::map<unsigned, mpz_class> m_misses; // by kWhole - shows
    mpz_class m_total;
    bool m_approximate = false;
    std::map<unsigned, double> m_approximateMisses;
    double m_approximateTotal = 0;
};
