/*
 * Works out how surely a number of young reveals a carrier, from weighed states grouped by the
 * chance that one young shows nothing. The weights need no scaling beforehand, as each answer
 * divides by their total. One approximate state switches the whole curve to floating point, and
 * the exact weights are then left out of the answers.
 */
#include "breeding/detectioncurve.h"

#include <algorithm>
#include <cmath>

void CDetectionCurve::Add(unsigned shows, const mpz_class& weight) {
    // shows must not exceed kWhole, or the unsigned difference wraps round.
    m_misses[kWhole - shows] += weight;
    m_total += weight;
}

void CDetectionCurve::AddApproximate(unsigned shows, double share) {
    m_approximate = true;
    m_approximateMisses[kWhole - shows] += share;
    m_approximateTotal += share;
}

mpq_class CDetectionCurve::GetDetection(int young) const {
    if (m_approximate) {
        if (m_approximateTotal <= 0) {
            return 0;
        }
        double missed = 0;
        for (const auto& [miss, share] : m_approximateMisses) {
            missed += share * std::pow(static_cast<double>(miss) / kWhole, young);
        }
        return std::clamp(1 - missed / m_approximateTotal, 0.0, 1.0);
    }
    if (m_total == 0) {
        return 0;
    }
    const auto times = static_cast<unsigned long>(young);
    mpz_class missed = 0;
    mpz_class power;
    for (const auto& [miss, weight] : m_misses) {
        // One state that shows with 256/1024 and 2 young: 768 squared over 1024 squared is 9/16
        // missed, so the detection is 7/16.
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
    // The detection grows with the young: halving finds the least that reaches it.
    const auto reaches = [&](int young) { return GetDetection(young) >= confidence; };
    if ((m_approximate ? m_approximateTotal <= 0 : m_total == 0) || !reaches(most)) {
        return 0;
    }
    // high is a number known to reach the confidence, low rises past those that do not, and they
    // meet at the least.
    int low = 1;
    int high = most;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (reaches(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

mpq_class CDetectionCurve::GetCarrierAfter(const mpq_class& carrier, const mpq_class& detection) {
    const mpq_class kept = carrier * (1 - detection);
    // Carrier 2/3 and detection 7/8 leave 1/12 against 1/3, so 1/5. The whole is 0 where both were
    // 1.
    const mpq_class whole = kept + (1 - carrier);
    return whole == 0 ? mpq_class(0) : mpq_class(kept / whole);
}
