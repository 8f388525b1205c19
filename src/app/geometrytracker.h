#pragma once

#include <QObject>
#include <QRect>

class CSettings;
class QWidget;

// Places the frame at the stored rectangle and keeps the settings record's geometry up to
// date: only while tracking is on (m_trackWindow), and the rectangle only in the normal
// state, so that the last normal rectangle survives minimizing and maximizing. It stores
// what Qt gives back for what it was given, pos() and size(), so an unmoved window never
// changes the stored values.
class CGeometryTracker : public QObject {
    Q_OBJECT

public:
    CGeometryTracker(QWidget& frame, CSettings& settings);

    // Moves and sizes the frame to the stored rectangle; one that would open the window off
    // every screen or tiny is first replaced, in the record too, by the default rectangle.
    void Place();

    // The stored rectangle, or the defaults when it overlaps none of the screens' available
    // areas by a title bar's height in both directions (a screen it is larger than does not
    // count), or is smaller than 200 x 150.
    static QRect UsableRect(const QRect& stored, const QList<QRect>& available, int titleBarHeight,
                            const QRect& defaults);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record();
    void TakeState();

    QWidget& m_frame;
    CSettings& m_settings;
};
