#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A line of text, with a busy bar before it while something runs; hidden while it has
// nothing to say.
class CStatusLine final : public QWidget {
    Q_OBJECT

public:
    explicit CStatusLine(QWidget* parent = nullptr);

    void ShowBusy(const QString& text);
    void ShowText(const QString& text);
    void Clear();

    QString GetText() const;
    bool IsBusy() const;

private:
    QLabel* m_text;
    QProgressBar* m_busy;
};
