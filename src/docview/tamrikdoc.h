#pragma once

#include "chart/chartdata.h"
#include "genetics/genotype.h"
#include "resources/resourceset.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CListing;
class CMessageSink;
class CSettings;
class QWidget;
struct CModel;

// The program's one document: it owns no text (the listing is the text), starts a new
// calculation as its new document, saves the listing as a text file and opens one into it.
// Its path and title are its only state; it never counts as modified, so it never asks
// whether to save.
class CTamrikDoc : public QObject {
    Q_OBJECT

public:
    // dialogParent parents the parent-entry and file dialogs; messages shows failures.
    CTamrikDoc(CListing& listing, CModel& model, CSettings& settings, const CResourceSet& resources,
               CMessageSink& messages, QWidget* dialogParent);

    // New calculation (57600): forgets the path, clears the listing, repaints the views
    // empty, then runs the parent-entry dialog; true when a calculation was completed.
    bool OnNewDocument();
    // The listing of the cross of two genotypes, as a confirmed parent-entry dialog with them
    // would give it (the colony planner's Cross these).
    void ShowCross(const Genotype& first, const Genotype& second);
    // What the Parents Carry (32779): runs its dialog; on OK the listing shows what was worked
    // out, as a new document without a file. True when it was.
    bool OnParentsCarry();
    // Open (57601): asks for a file with the file dialog, then opens it; false when the
    // dialog was cancelled or the file could not be read.
    bool OnFileOpen();
    // The file Open's dialog asks for, with the default extension where the name typed has
    // none and names no file; empty when the dialog was cancelled.
    QString AskOpenName() const;
    // Opens a named file (command line, dropped files): the listing takes its lines and the
    // views show it from the top; a file that cannot be read is reported and nothing changes.
    bool OpenDocument(const QString& path);
    // Save (57603): to the document's path, asking for a name first when it has none.
    bool OnFileSave();
    // Save As (57604): always asks for a name.
    bool OnFileSaveAs();
    // Writes the listing to path, replacing the file whole; on success the document takes
    // the path. A failure is reported and leaves the file, the listing and the path as they
    // were.
    bool OnSaveDocument(const QString& path);

    // The listing now holds something other than this document's file (the colour list or
    // the help text): the next Save asks for a name. Nothing else changes.
    void ForgetPath();

    // The chart of the listing just shown, made by maker when it is first asked for (so that
    // a hidden chart costs nothing). Whoever replaces the listing sets its chart, or clears it
    // for a listing without one; a new calculation sets the chart of its cross.
    using ChartMaker = std::function<CChartData()>;
    void SetChart(ChartMaker maker);
    void ClearChart();
    bool HasChart() const { return m_chart.has_value() || static_cast<bool>(m_chartMaker); }
    // The chart of the cross the model calculated last, whose report the listing holds.
    void SetCrossChart();
    // The chart, made now if it has not been; null when the listing has none.
    const CChartData* GetChart();

    // Empty while the document has no file.
    const QString& GetPathName() const { return m_pathName; }
    // The file's name, or the default title of the resource set in force.
    const QString& GetTitle() const { return m_title; }
    // The main window's caption: the title, then " - " and the program's title.
    QString GetWindowTitle() const;

signals:
    // The listing was replaced: every view measures it again and repaints; from the top
    // when showTop, else keeping its scroll position as far as the new extent allows.
    void ListingChanged(bool showTop);
    // The document's path, and so its title, changed.
    void TitleChanged(const QString& windowTitle);
    // The listing's chart was set or cleared.
    void ChartChanged();

private:
    // The file name chosen in the save or open dialog, empty when cancelled.
    QString AskFileName(bool save) const;
    void SetPathName(const QString& path);
    QString DocString(DocumentField field) const;
    QString DefaultTitle() const;

    CListing& m_listing;
    CModel& m_model;
    CSettings& m_settings;
    const CResourceSet& m_resources;
    CMessageSink& m_messages;
    QWidget* m_dialogParent;
    QString m_pathName;
    QString m_title;
    ChartMaker m_chartMaker;
    std::optional<CChartData> m_chart;
};
