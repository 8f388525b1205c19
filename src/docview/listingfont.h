#pragma once

#include <QFont>

#include <string>

class QPainter;

// Weight and pitch-and-family values of a font description.
inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFamilyModern = 0x30; // fixed pitch, default pitch

// A font description (face, height in tenths of a point, weight, pitch and family) with the
// font made from it. The height is in points, so each paint device resolves it at its own
// resolution: 10 points on the screen, 12 points on paper.
class CListingFont {
public:
    CListingFont();

    // Replaces the whole description, then makes the font again.
    void SetFace(const std::string& face, int heightTenths, int weight, int pitchAndFamily);
    void SetHeight(int heightTenths);
    void SelectInto(QPainter& painter) const;
    const QFont& GetFont() const { return m_font; }

private:
    void Create();

    std::string m_face;
    int m_heightTenths = 0;
    int m_weight = 0;
    int m_pitchAndFamily = 0;
    QFont m_font;
};
