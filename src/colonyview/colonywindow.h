#pragma once

#include "colonyview/colonycontext.h"
#include "colonyview/colonyfilter.h"
#include "colonyview/colonytablepane.h"
#include "colonyview/colonyworker.h"
#include "colonyview/registermessages.h"
#include "genetics/genotype.h"
#include "register/register.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class CColonyDocument;
class CColonyModel;
class CDetailPane;
class CHealthPane;
class CPlannerPane;
class QCheckBox;
class CProblemList;
class QTabWidget;
class QLineEdit;
class QSplitter;
class QTableView;

// A colony's own top-level window: the register as a table to sort, filter and edit, every
// edit undoable, the detail pane of the selected animal, and the inference worked out again
// off the GUI thread after the edits. Its menu and shortcut keys come from the resource set.
class CColonyWindow final : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kInferenceDelay = 150; // milliseconds of quiet before the inference

    // An empty path for a new colony.
    CColonyWindow(const ColonyContext& context, CRegister colony, const QString& path,
                  CColonyWorker::ProgressCompute compute, QWidget* parent = nullptr);
    CColonyWindow(const ColonyContext& context, CRegister colony, const QString& path,
                  CColonyWorker::Compute compute, QWidget* parent = nullptr)
        : CColonyWindow(context, std::move(colony), path,
                        CColonyWorker::WithoutProgress(std::move(compute)), parent) {}
    ~CColonyWindow() override;

    // The inference as the program runs it, telling its progress; and without.
    static CColonyWorker::ProgressCompute ProgressCompute(const ColonyContext& context);
    static CColonyWorker::Compute DefaultCompute(const ColonyContext& context);

    bool Execute(int command);
    // The colour names and the planner's chart in the output language as it is now.
    void SetOutputLanguage(Language language);
    bool Save();
    bool SaveAs();
    // The selected animal's pairs and genotypes as tamrik-cli colony --tsv writes them; empty
    // while the answer is not of the register as it is.
    std::string AnimalTable() const;

    CColonyModel& Model() const { return *m_model; }
    CColonyDocument& Document() const { return *m_document; }
    QTableView& Table() const { return *m_table; }
    CDetailPane& Detail() const { return *m_detail; }
    CPlannerPane& Planner() const { return *m_planner; }
    CHealthPane& Colony() const { return *m_colony; }
    QCheckBox& LivingOnly() const { return m_tablePane->LivingOnly(); }
    CProblemList& Problems() const { return m_tablePane->Problems(); }
    QTabWidget& Panes() const { return *m_panes; }
    CColonyWorker& Worker() const { return *m_worker; }
    QLineEdit& Filter() const { return *m_filter; }
    QSortFilterProxyModel& Proxy() const { return *m_proxy; }

signals:
    // A file dropped on the window, to be opened as the program opens files.
    void OpenRequested(const QString& path);
    // Saved under this path, for the recent colonies.
    void Saved(const QString& path);
    // Cross these, of the planner.
    void CrossRequested(const Genotype& sire, const Genotype& dam);
    // Exit: the program is to end, every window asked first.
    void QuitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    void BuildCommands();
    QWidget* BuildTablePane();
    void PlaceSplitter();
    bool SaveTo(const QString& path);
    void AddYoung();
    void DeleteAnimal();
    void ScheduleInference();
    void ShowSelected();
    // The planner's candidates follow the register only while it is shown.
    void UpdatePlanner();
    int CurrentAnimal() const;
    // The answer of the register as it is, null while it is being worked out or has none.
    const CColonyInference* CurrentAnswer() const;
    void ShowRefusal(const QModelIndex& index, const QString& reason);
    // The refusal of an edit without a cell in the status bar; its text.
    QString ShowRefused(const RegisterError& error);
    QString Text(int id) const;

    ColonyContext m_context;
    CRegisterMessages m_messages;
    CColonyModel* m_model;
    CColonyDocument* m_document;
    CColonyFilter* m_proxy;
    CColonyTablePane* m_tablePane = nullptr;
    QTableView* m_table = nullptr; // the pane's
    QLineEdit* m_filter = nullptr; // the pane's
    CDetailPane* m_detail;
    CPlannerPane* m_planner;
    CHealthPane* m_colony;
    QTabWidget* m_panes;
    CColonyWorker* m_worker;
    QTimer* m_progress; // shows the worker's progress while it computes
    QSplitter* m_splitter = nullptr;
    bool m_placed = false; // the splitter's first place, once the window is shown
    std::map<int, std::function<void()>> m_commands;
    std::string m_selectedId; // across a reset of the model
    ColonyAnswer m_answer;    // the last one, whatever its outcome
    bool m_plannerDirty = true;
};
