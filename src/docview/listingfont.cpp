#include "docview/listingfont.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kFamilyMask = 0xF0;
// The fixed-pitch face that Debian always has (fonts-dejavu-core), for font matching to fall
// back to when the face asked for is missing.
const char* const kFixedPitchFallback = "DejaVu Sans Mono";
constexpr int kMaxWeight = 1000;
} // namespace

CListingFont::CListingFont() {
    SetFace("System", 0, 0, 0);
}

void CListingFont::SetFace(const std::string& face, int heightTenths, int weight,
                           int pitchAndFamily) {
    m_face = face;
    m_heightTenths = heightTenths;
    m_weight = weight;
    m_pitchAndFamily = pitchAndFamily;
    Create();
}

void CListingFont::SetHeight(int heightTenths) {
    m_heightTenths = heightTenths;
    Create();
}

void CListingFont::SelectInto(QPainter& painter) const {
    painter.setFont(m_font);
}

void CListingFont::Create() {
    QFont font;
    QStringList families{QString::fromStdString(m_face)};
    if ((m_pitchAndFamily & kFamilyMask) == kFamilyModern) {
        // A family name alone lets Qt fall back to a proportional face.
        families.append(kFixedPitchFallback);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    font.setFamilies(families);
    // Whole-pixel advances, so that characters keep to a grid of cells and the width of a
    // text is the sum of the widths of its parts.
    font.setHintingPreference(QFont::PreferFullHinting);
    // Height and weight 0 mean the default.
    if (m_heightTenths > 0) {
        font.setPointSizeF(m_heightTenths / 10.0);
    }
    if (m_weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::min(m_weight, kMaxWeight)));
    }
    m_font = font;
}
