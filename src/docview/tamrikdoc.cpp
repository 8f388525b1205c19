#include "docview/tamrikdoc.h"

#include "dialogs/newcalculation.h"
#include "dialogs/parentscarrydlg.h"
#include "genetics/model.h"
#include "report/listing.h"
#include "report/listingreader.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// The document string of the resource set: window title, names, the file filter.
constexpr int kDocumentString = 128;

std::filesystem::path FilePath(const QString& path) {
    // A file name is bytes; the local encoding gives back the name the system knows.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::string FailureText(int errorNumber, const std::string& what) {
    return "Error number " + std::to_string(errorNumber) + "\n" + what;
}
} // namespace

CTamrikDoc::CTamrikDoc(CListing& listing, CModel& model, CSettings& settings,
                       const CResourceSet& resources, CMessageSink& messages, QWidget* dialogParent)
    : m_listing(listing), m_model(model), m_settings(settings), m_resources(resources),
      m_messages(messages), m_dialogParent(dialogParent), m_title(DefaultTitle()) {
}

bool CTamrikDoc::OnNewDocument() {
    SetPathName({});
    m_listing.Clear();
    ClearChart();
    // The window is empty before the dialog opens, and stays so when it is cancelled.
    emit ListingChanged(false);
    const bool calculated = NewCalculation(m_model, m_settings, m_resources, m_dialogParent) == 1;
    if (calculated) {
        SetCrossChart();
    }
    emit ListingChanged(false);
    return calculated;
}

void CTamrikDoc::ShowCross(const Genotype& first, const Genotype& second) {
    SetPathName({});
    m_listing.Clear();
    m_model.theParentState.SetGenotype(0, first);
    m_model.theParentState.SetGenotype(1, second);
    m_model.theParentState.Calculate();
    SetCrossChart();
    emit ListingChanged(true);
}

bool CTamrikDoc::OnParentsCarry() {
    CParentsCarryDlg dialog(m_model, m_settings, m_resources, m_dialogParent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.WriteListing(m_listing);
    SetChart([chart = CChartData::FromNextYoung(dialog.NextYoung(), m_model.theColourTable,
                                                m_settings.GetOutputLanguage())] { return chart; });
    SetPathName({});
    emit ListingChanged(true);
    return true;
}

void CTamrikDoc::SetCrossChart() {
    // The cross's bars now, from the colour table that the next cross rewrites; the colours
    // to expect, the costly part, only once the chart is wanted.
    const ParentGenotypes parents = m_model.theParentState.NormalisedParents();
    CChartData cross = CChartData::FromCross(m_model.theColourTable, m_model.theLocusTable, parents,
                                             m_settings.GetOutputLanguage());
    SetChart([cross = std::move(cross), parents, &model = m_model]() mutable {
        cross.AddExpected(model.theColourTable, model.theLocusTable, parents);
        return std::move(cross);
    });
}

void CTamrikDoc::SetChart(ChartMaker maker) {
    m_chart.reset();
    m_chartMaker = std::move(maker);
    emit ChartChanged();
}

void CTamrikDoc::ClearChart() {
    if (!HasChart()) {
        return;
    }
    m_chart.reset();
    m_chartMaker = nullptr;
    emit ChartChanged();
}

const CChartData* CTamrikDoc::GetChart() {
    if (!m_chart && m_chartMaker) {
        m_chart = m_chartMaker();
        m_chartMaker = nullptr;
    }
    return m_chart ? &*m_chart : nullptr;
}

bool CTamrikDoc::OnFileOpen() {
    const QString path = AskOpenName();
    return !path.isEmpty() && OpenDocument(path);
}

QString CTamrikDoc::AskOpenName() const {
    QString path = AskFileName(false);
    // The name as typed when there is such a file; the default extension only when there is
    // none, as the dialog's own suffix would hide a file named without one.
    if (!path.isEmpty() && !QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty()) {
        path += DocString(DocFilterExtension);
    }
    return path;
}

bool CTamrikDoc::OpenDocument(const QString& path) {
    int errorNumber = 0;
    std::string message;
    if (!CListingReader::ReadFile(FilePath(path), m_listing, errorNumber, message)) {
        m_messages.Show(FailureText(errorNumber, message), kStyleError);
        return false;
    }
    SetPathName(path);
    // A saved listing is text alone: what it was computed from is not in the file.
    ClearChart();
    emit ListingChanged(true);
    return true;
}

bool CTamrikDoc::OnFileSave() {
    return m_pathName.isEmpty() ? OnFileSaveAs() : OnSaveDocument(m_pathName);
}

bool CTamrikDoc::OnFileSaveAs() {
    const QString path = AskFileName(true);
    return !path.isEmpty() && OnSaveDocument(path);
}

bool CTamrikDoc::OnSaveDocument(const QString& path) {
    std::string message;
    int errorNumber = 0;
    if (!m_listing.Save(FilePath(path), message, errorNumber)) {
        m_messages.Show(FailureText(errorNumber, message), kStyleError);
        return false;
    }
    if (!message.empty()) {
        m_messages.Show(message, kStyleWarning);
    }
    SetPathName(path);
    return true;
}

void CTamrikDoc::ForgetPath() {
    m_pathName.clear();
}

QString CTamrikDoc::GetWindowTitle() const {
    return m_title + " - " + DocString(DocWindowTitle);
}

QString CTamrikDoc::AskFileName(bool save) const {
    // Qt's own dialog on every desktop, so that it behaves the same everywhere.
    QFileDialog dialog(m_dialogParent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open takes any name, so that OnFileOpen can try it with and without the extension.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(DocString(DocFilterName));
    if (save) {
        QString suffix = DocString(DocFilterExtension);
        if (suffix.startsWith('.')) {
            suffix.remove(0, 1);
        }
        dialog.setDefaultSuffix(suffix);
    }
    if (!m_pathName.isEmpty()) {
        dialog.selectFile(m_pathName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void CTamrikDoc::SetPathName(const QString& path) {
    m_pathName = path;
    m_title = path.isEmpty() ? DefaultTitle() : QFileInfo(path).fileName();
    emit TitleChanged(GetWindowTitle());
}

QString CTamrikDoc::DocString(DocumentField field) const {
    std::vector<std::string> fields;
    if (!m_resources.LoadDocumentString(kDocumentString, fields) ||
        static_cast<std::size_t>(field) >= fields.size()) {
        return {};
    }
    return QString::fromStdString(fields[static_cast<std::size_t>(field)]);
}

QString CTamrikDoc::DefaultTitle() const {
    // The document name of the set, else the platform's word for a document without a file.
    const QString name = DocString(DocDocumentName);
    if (!name.isEmpty()) {
        return name;
    }
    return m_resources.IsLibrary() ? QStringLiteral("Untitled") : QStringLiteral("Unbenannt");
}
