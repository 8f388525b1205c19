#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// A small bar chart of the chance that one of n young shows an allele, n from 1 on, with the
// confidence asked for as a dashed line; each bar's tip gives its number and chance.
class CDetectionChart final : public QWidget {
    Q_OBJECT

public:
    explicit CDetectionChart(QWidget* parent = nullptr);

    // detections[n - 1] for n young, each 0 to 1; tips the bars' tool tips.
    void SetBars(std::vector<double> detections, std::vector<QString> tips, double confidence);
    const std::vector<double>& GetBars() const { return m_detections; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The plot's area within the widget, left of it the axis's numbers, below it the young's.
    QRect Plot() const;
    QRect Bar(std::size_t index) const;

    std::vector<double> m_detections;
    std::vector<QString> m_tips;
    double m_confidence = 0;
};
