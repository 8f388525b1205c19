/*
 * Turns the selected animal into a pedigree paper and prints it through a preview or saves it as a
 * file. Print and Export both start with Ask, which checks that a paper is possible, shows the
 * dialog and stores the breeder's details. Content then joins the paper with the texts, those
 * details and today's date. Print lays this out anew for each drawing the preview requests, while
 * Export passes it once to CPaperExport.
 */
#include "colonyview/papercommands.h"

#include "colonyview/paperdialog.h"
#include "colonyview/paperstrings.h"
#include "dialogs/messagebox.h"
#include "paper/paperexport.h"
#include "paper/paperlayout.h"
#include "paper/paperpainter.h"
#include "resources/resourceset.h"
#include "settings/breederdetails.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

CPaperCommands::CPaperCommands(QWidget& window, const ColonyContext& context)
    : m_window(window), m_context(context) {
}

QString CPaperCommands::Text(int id) const {
    return QString::fromStdString(m_context.resources.String(id));
}

void CPaperCommands::Warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, CMessageBox::kCaption, text, QMessageBox::Ok, &m_window);
    box.setTextFormat(Qt::PlainText); // a reason may name the file
    box.exec();
}

// Both checks come before the dialog, so the user is not asked for choices that could not be used.
// Each refusal is explained here, so callers simply return on an empty result.
std::optional<CPedigreePaper> CPaperCommands::Ask(const CRegister& colony,
                                                  const CColonyInference* inference, int animal) {
    if (animal < 0) {
        Warn(Text(IDS_PAPER_SELECT));
        return std::nullopt;
    }
    if (inference == nullptr) {
        Warn(Text(IDS_PAPER_NOT_READY));
        return std::nullopt;
    }
    CMessageBox sink(&m_window);
    CBreederDetails details(sink);
    CPaperDialog dialog(m_context.resources, colony, CPedigreePaper::DefaultColumns(colony),
                        details.GetName(), details.GetAddress(), &m_window);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Content makes a CBreederDetails of its own and is not given this one, so the edits have to
    // be stored before it runs. A failure to save is only a warning: the paper is still made.
    details.Set(dialog.GetName(), dialog.GetAddress());
    if (!details.Save(m_context.settings)) {
        Warn(Text(IDS_PAPER_CANT_KEEP));
    }
    return std::optional<CPedigreePaper>(std::in_place, colony, *inference, m_context.colours,
                                         m_context.settings.GetOutputLanguage(), animal,
                                         dialog.GetGenerations(), dialog.GetColumns());
}

PaperContent CPaperCommands::Content(const CPedigreePaper& paper) const {
    CMessageBox sink(&m_window);
    return {paper, CPaperTexts::Load(m_context.resources), CBreederDetails(sink).Lines(),
            QDate::currentDate(), CPaperExport::DefaultPage()};
}

void CPaperCommands::PrintTo(QPrinter& printer, const PaperContent& content) {
    // Puts the painter's origin at the corner of the sheet instead of the printable area, to agree
    // with the full page rectangle the layout is given.
    printer.setFullPage(true);
    // Taken from the printer, not from content.page, so a paper size changed in the preview leads
    // to a new layout.
    const QSizeF page = printer.pageLayout().fullRectPoints().size();
    const CPaperLayout layout(content.paper, content.texts, content.breeder, content.made, page);
    QPainter painter(&printer);
    // The layout's units are tenths of a point.
    const qreal scale = printer.resolution() / (72 * CPaperLayout::kUnitsPerPoint);
    // From here on the painter is given layout units instead of device dots.
    painter.scale(scale, scale);
    CPaperPainter::Paint(painter, layout);
}

void CPaperCommands::Print(const CRegister& colony, const CColonyInference* inference, int animal) {
    const std::optional<CPedigreePaper> paper = Ask(colony, inference, animal);
    if (!paper) {
        return;
    }
    // Has to live until exec returns, because the lambda below captures it by reference. Being
    // made once, it gives every redraw the same date and texts.
    const PaperContent content = Content(*paper);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(content.page);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, &m_window);
    // The preview emits this whenever it needs the pages again, for instance after a change of
    // page setup, and also to print.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&content](QPrinter* target) { PrintTo(*target, content); });
    preview.exec();
}

void CPaperCommands::Export(const CRegister& colony, const CColonyInference* inference,
                            int animal) {
    const std::optional<CPedigreePaper> paper = Ask(colony, inference, animal);
    if (!paper) {
        return;
    }
    QFileDialog dialog(&m_window, Text(IDS_PAPER_EXPORT_TITLE));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString pdf = Text(IDS_PAPER_PDF_FILTER);
    const QString svg = Text(IDS_PAPER_SVG_FILTER);
    dialog.setNameFilters({pdf, svg});
    dialog.setDefaultSuffix("pdf");
    // The default suffix is added only to a name typed without one: with the SVG filter chosen,
    // "rex" becomes "rex.svg".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, svg](const QString& filter) {
                         dialog.setDefaultSuffix(filter == svg ? "svg" : "pdf");
                     });
    dialog.selectFile(QString::fromStdString(paper->GetBoxes().front().id) + ".pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    std::string error;
    // Content is put together only once a file has been chosen, so cancelling costs no work.
    if (!CPaperExport::Save(Content(*paper), dialog.selectedFiles().first(), error)) {
        Warn(Text(IDS_PAPER_CANT_SAVE).arg(QString::fromStdString(error)));
    }
}
