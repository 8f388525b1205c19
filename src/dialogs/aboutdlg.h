#pragma once

#include <QDialog>

#include <memory>

class CDialogTemplate;
class CResourceSet;

inline constexpr int IDD_ABOUTBOX = 100;

// The about box (dialog 100): the program icon, the product name, the version line of the
// resource set and the copyright notice; OK closes it.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(const CResourceSet& resources, QWidget* parent);
    ~CAboutDlg() override;

    const CDialogTemplate& Template() const { return *m_template; }

private:
    std::unique_ptr<CDialogTemplate> m_template;
};
