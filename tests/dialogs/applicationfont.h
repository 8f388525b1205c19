#pragma once

#include <QApplication>
#include <QFont>

// The application's font at a point size while it lives, as a user who chose a larger font
// has it.
class CApplicationFont {
public:
    explicit CApplicationFont(double points) : m_standard(QApplication::font()) {
        QFont font = m_standard;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~CApplicationFont() { QApplication::setFont(m_standard); }
    CApplicationFont(const CApplicationFont&) = delete;
    CApplicationFont& operator=(const CApplicationFont&) = delete;

private:
    QFont m_standard;
};
