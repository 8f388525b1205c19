/*
 * Turns a pedigree's content into the bytes of a PDF or SVG and saves them. Save checks the name's
 * ending before any work, lays the content out once, renders that layout in memory and hands the
 * finished bytes to the atomic file writer. Both formats draw from the same layout, so they differ
 * in encoding and not in arrangement.
 */
#include "paper/paperexport.h"

#include "paper/paperlayout.h"
#include "paper/paperpainter.h"
#include "paper/papersvg.h"
#include "report/atomicfile.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

namespace {
bool EndsWith(const QString& path, const char* ending) {
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}
} // namespace

QPageSize CPaperExport::DefaultPage() {
    // A locale with UK imperial measures gets A4 too, since the test is for the US system alone.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

bool CPaperExport::IsPaperFile(const QString& path) {
    return EndsWith(path, ".pdf") || EndsWith(path, ".svg");
}

QByteArray CPaperExport::Pdf(const CPaperLayout& layout) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter, then the writer, before bytes is returned: Qt
        // completes the PDF when painting ends, so returning from inside would give a truncated
        // document.
        QPdfWriter pdf(&buffer);
        const QSizeF points = layout.GetSize() / CPaperLayout::kUnitsPerPoint;
        pdf.setPageSize(QPageSize(points, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One dot of the writer is one unit of the layout.
        pdf.setResolution(static_cast<int>(72 * CPaperLayout::kUnitsPerPoint));
        pdf.setCreator(QStringLiteral("Velmora"));
        QPainter painter(&pdf);
        CPaperPainter::Paint(painter, layout);
    }
    return bytes;
}

CPaperLayout CPaperExport::Layout(const PaperContent& content) {
    return CPaperLayout(content.paper, content.texts, content.breeder, content.made,
                        content.page.size(QPageSize::Point));
}

bool CPaperExport::Save(const PaperContent& content, const QString& path, std::string& error) {
    if (!IsPaperFile(path)) {
        error = "cannot write the pedigree to \"" + path.toStdString() +
                "\": the name must end in .pdf or .svg";
        return false;
    }
    const CPaperLayout layout = Layout(content);
    // IsPaperFile has passed, so a name without .svg ends in .pdf.
    const QByteArray bytes = EndsWith(path, ".svg") ? CPaperSvg::Write(layout) : Pdf(layout);
    return CAtomicFile::Write(QFile::encodeName(path).toStdString(),
                              std::string_view(bytes.constData(), bytes.size()), error);
}
