#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// The founders' shares of the living colony's genes as bars, one a line: the founder's id,
// its bar, as long against the largest as its share, and the share written out.
class CFounderBars final : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString founder;
        QString value;
        double length = 0; // against the largest, 0 to 1
    };

    explicit CFounderBars(QWidget* parent = nullptr);

    void SetBars(std::vector<Bar> bars);
    const std::vector<Bar>& GetBars() const { return m_bars; }
    // Where a founder's bar is drawn.
    QRect BarRect(int bar) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int LineHeight() const;
    int LabelWidth() const;
    int ValueWidth() const;

    std::vector<Bar> m_bars;
};
