#pragma once

#include "breeding/pedigreepaper.h"
#include "colonyview/colonycontext.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;
struct PaperContent;

// Print Pedigree and Export Pedigree of the colony window: the paper's dialog for the selected
// animal, then the preview and the printer, or a PDF or SVG file through the file dialog.
class CPaperCommands {
public:
    CPaperCommands(QWidget& window, const ColonyContext& context);

    // inference: the answer of the register as it is, or null while there is none.
    void Print(const CRegister& colony, const CColonyInference* inference, int animal);
    void Export(const CRegister& colony, const CColonyInference* inference, int animal);
    // The paper on the printer's page, as the preview and the printer draw it.
    static void PrintTo(QPrinter& printer, const PaperContent& content);

private:
    // The paper the user asks for in the dialog; nothing when cancelled or not possible.
    std::optional<CPedigreePaper> Ask(const CRegister& colony, const CColonyInference* inference,
                                      int animal);
    PaperContent Content(const CPedigreePaper& paper) const;
    QString Text(int id) const;
    void Warn(const QString& text);

    QWidget& m_window;
    ColonyContext m_context;
};
