#include "breeding/detectioncurve.h"

#include <vector>

void CDetectionCurve::Add(unsigned shows, const mpz_class& weight) {
    m_misses[kWhole - shows] += weight;
    m_total += weight;
}

mpq_class CDetectionCurve::GetDetection(int young) const {
    if (m_total == 0) {
        return 0;
    }
    const auto times = static_cast<unsigned long>(young);
    mpz_class missed = 0;
    mpz_class power;
    for (const auto& [miss, weight] : m_misses) {
        mpz_ui_pow_ui(power.get_mpz_t(), miss, times);
        missed += weight * power;
    }
    mpz_class whole;
    mpz_ui_pow_ui(whole.get_mpz_t(), kWhole, times);
    mpq_class detection(m_total * whole - missed, m_total * whole);
    detection.canonicalize();
    return detection;
}

int CDetectionCurve::GetYoungFor(const mpq_class& confidence, int most) const {
    if (m_total == 0) {
        return 0;
    }
    // Missed over the whole at most 1 - confidence: missed * den <= (den - num) * total * whole.
    const mpz_class allowed = (confidence.get_den() - confidence.get_num()) * m_total;
    std::vector<mpz_class> powers;
    for (const auto& entry : m_misses) {
        powers.emplace_back(entry.second);
    }
    mpz_class whole = 1;
    for (int young = 1; young <= most; ++young) {
        mpz_class missed = 0;
        std::size_t index = 0;
        for (const auto& entry : m_misses) {
            powers[index] *= entry.first;
            missed += powers[index++];
        }
        whole *= kWhole;
        if (missed * confidence.get_den() <= allowed * whole) {
            return young;
        }
    }
    return 0;
}

mpq_class CDetectionCurve::GetCarrierAfter(const mpq_class& carrier, const mpq_class& detection) {
    const mpq_class kept = carrier * (1 - detection);
    const mpq_class whole = kept + (1 - carrier);
    return whole == 0 ? mpq_class(0) : mpq_class(kept / whole);
}
