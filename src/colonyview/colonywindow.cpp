/*
 * Joins the colony's register model, its filtered table, the detail, planner and health tabs and a
 * background worker into one window. An edit reaches the model, whose RegisterChanged signal
 * refreshes the panes and schedules a new inference; the worker's answer is kept in the window and
 * handed to the detail and planner panes. Menu items and shortcut keys meet in one map from
 * command number to function. Animals are numbered by their row in the model, so a row taken from
 * the table goes through the filter's proxy before it is used.
 */
#include "colonyview/colonywindow.h"

#include "colonyview/changedfilequestion.h"
#include "colonyview/colonydelegate.h"
#include "colonyview/colonydocument.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colonytablepane.h"
#include "colonyview/detailpane.h"
#include "colonyview/elidedtips.h"
#include "colonyview/entrycommands.h"
#include "colonyview/entrystrings.h"
#include "colonyview/healthpane.h"
#include "colonyview/papercommands.h"
#include "colonyview/paperstrings.h"
#include "colonyview/pedigreepicture.h"
#include "colonyview/plannerpane.h"
#include "colonyview/problemlist.h"
#include "colonyview/registertable.h"
#include "dialogs/droppedfile.h"
#include "dialogs/messagebox.h"
#include "pedigree/colonyinference.h"
#include "pedigree/colonytable.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int kProgressInterval = 100; // milliseconds between looks at the worker's progress

// The header strings are numbered in a row from IDS_COLONY_HEADER_ID in the order of the
// register's first columns, so a column added there needs its string at the same place. The status
// header comes after them, from an id of its own.
QStringList Headers(const CResourceSet& resources) {
    QStringList headers;
    for (int kind = 0; kind < CRegister::kFirstColumns; ++kind) {
        headers.push_back(QString::fromStdString(resources.String(IDS_COLONY_HEADER_ID + kind)));
    }
    headers.push_back(QString::fromStdString(resources.String(IDS_COLONY_HEADER_STATUS)));
    return headers;
}
} // namespace

CColonyWindow::CColonyWindow(const ColonyContext& context, CRegister colony, const QString& path,
                             CColonyWorker::ProgressCompute compute, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_messages(context.resources),
      m_model(new CColonyModel(std::move(colony), context.colours, Headers(context.resources),
                               m_messages, this)),
      m_document(new CColonyDocument(*m_model, context.resources, path, this)),
      m_proxy(new CColonyFilter(*m_model, this)),
      m_detail(new CDetailPane(context.resources, context.colours)),
      m_planner(new CPlannerPane(context.resources, context.colours,
                                 context.settings.GetOutputLanguage())),
      m_colony(new CHealthPane(context.resources)), m_panes(new QTabWidget),
      m_worker(new CColonyWorker(std::move(compute), kInferenceDelay, this)),
      m_progress(new QTimer(this)) {
    setObjectName("CColonyWindow");
    // An accepted close deletes the window, so it has to be created with new and not touched after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    m_splitter = new QSplitter(this);
    // Sets m_table and m_filter as well, which the connections and the first selection below use,
    // so it has to come before them.
    m_splitter->addWidget(BuildTablePane());
    m_panes->addTab(m_detail, Text(IDS_COLONY_ANIMAL_TAB));
    m_panes->addTab(m_planner, Text(IDS_COLONY_PLANNER_TAB));
    m_panes->addTab(m_colony, Text(IDS_COLONY_HEALTH_TAB));
    m_colony->SetRegister(m_model->GetRegister());
    m_splitter->addWidget(m_panes);
    connect(m_panes, &QTabWidget::currentChanged, this, &CColonyWindow::UpdatePlanner);
    connect(m_planner, &CPlannerPane::CrossRequested, this, &CColonyWindow::CrossRequested);
    connect(&m_detail->Pedigree(), &CPedigreePicture::AnimalClicked, this, [this](int animal) {
        // A row that the filter's text hides has no index in the proxy, so the text is cleared
        // before the clicked animal is mapped.
        m_filter->clear();
        const QModelIndex row = m_proxy->mapFromSource(m_model->index(animal, 0));
        m_table->setCurrentIndex(row);
        m_table->scrollTo(row);
    });
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    setCentralWidget(m_splitter);
    statusBar()->showMessage(Text(IDS_COLONY_IDLE));
    BuildCommands();
    BuildMenu();
    setWindowTitle(m_document->GetWindowTitle());
    connect(m_document, &CColonyDocument::TitleChanged, this, &QWidget::setWindowTitle);
    connect(m_model, &CColonyModel::Refused, this, &CColonyWindow::ShowRefusal);
    connect(m_model, &CColonyModel::RefusalCleared, this, [this] {
        QToolTip::hideText();
        statusBar()->showMessage(Text(IDS_COLONY_IDLE));
    });
    connect(m_model, &CColonyModel::RegisterChanged, this, [this] {
        // Marked before UpdatePlanner runs, which otherwise would take the planner for up to date
        // and leave it with the old register.
        m_plannerDirty = true;
        ScheduleInference();
        m_colony->SetRegister(m_model->GetRegister());
        ShowSelected();
        UpdatePlanner();
    });
    m_progress->setInterval(kProgressInterval);
    connect(m_progress, &QTimer::timeout, this,
            [this] { m_detail->SetProgress(m_worker->GetProgress()); });
    connect(m_worker, &CColonyWorker::Busy, this, [this] {
        m_detail->SetBusy();
        // The planner is given a pointer to m_answer, not an answer of its own, so it is taken
        // away while a new one is being worked out.
        m_planner->SetAnswer(nullptr);
        m_progress->start();
    });
    // Connected before the detail pane's own slot for the same signal. Slots run in the order of
    // their connection, so the timer no longer writes progress when the failure is shown.
    connect(m_worker, &CColonyWorker::Failed, m_progress, &QTimer::stop);
    connect(m_worker, &CColonyWorker::Answered, this, [this](const ColonyAnswer& answer) {
        m_progress->stop();
        // Stored first, because the planner gets the address of this member and reads the answer
        // there as long as it is shown.
        m_answer = answer;
        m_planner->SetAnswer(&m_answer);
        m_detail->SetAnswer(answer, m_model->GetRegister());
    });
    connect(m_worker, &CColonyWorker::Failed, m_detail, &CDetailPane::SetFailed);
    const QRect screen = this->screen()->availableGeometry();
    resize(screen.width() * 9 / 10, screen.height() * 9 / 10);
    ScheduleInference();
    // The proxy's first row is the first as sorted and filtered, not necessarily animal 0. Making
    // it current fills the detail pane through currentRowChanged; an empty register leaves no
    // current animal.
    if (m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_proxy->index(0, 0));
    }
    m_model->SetOutputLanguage(context.settings.GetOutputLanguage());
    m_table->setFocus();
}

CColonyWindow::~CColonyWindow() {
    // An editor left open would take its text as the widgets go, calling back a window half
    // destroyed: it is given up while the window is whole (a close has taken it already).
    if (QWidget* editor = m_tablePane->OpenEditor()) {
        // The view closes an editor on this signal without asking for its text, which would take a
        // commitData signal; NoHint keeps it from opening another editor next.
        emit m_table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Fits the function with progress to callers that want none: the progress goes into a local number
// that is dropped with the call, while the stop flag is passed on, so the work can still be
// cancelled.
CColonyWorker::Compute CColonyWindow::DefaultCompute(const ColonyContext& context) {
    return [compute = ProgressCompute(context)](const Pedigree& pedigree,
                                                const std::atomic<bool>& stop) {
        std::atomic<int> permille{-1};
        return compute(pedigree, stop, permille);
    };
}

// The space and the colours are captured by reference and read when the function runs, off the GUI
// thread, so they must outlive the function and stay unchanged meanwhile.
CColonyWorker::ProgressCompute CColonyWindow::ProgressCompute(const ColonyContext& context) {
    return [&space = context.space, &colours = context.colours](const Pedigree& pedigree,
                                                                const std::atomic<bool>& stop,
                                                                std::atomic<int>& permille) {
        ColonyOptions options;
        options.progress = [&permille](double share) {
            // The share from 0 to 1 becomes whole thousandths, cut off and not rounded: 0.2567 is
            // stored as 256. Relaxed order is enough, since the number is just displayed and no
            // other data is read on the strength of it.
            permille.store(static_cast<int>(share * 1000), std::memory_order_relaxed);
        };
        return std::make_shared<const CColonyInference>(space, colours, pedigree, &stop,
                                                        std::move(options));
    };
}

QString CColonyWindow::Text(int id) const {
    return QString::fromStdString(m_context.resources.String(id));
}

// Creates the pane without a parent; the splitter it is added to takes ownership. The connections
// made here keep the detail pane on the current row and carry the selection over a reset of the
// model.
QWidget* CColonyWindow::BuildTablePane() {
    m_tablePane = new CColonyTablePane(m_context, *m_model, *m_proxy, m_messages);
    m_table = &m_tablePane->Table();
    m_filter = &m_tablePane->Filter();
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CColonyWindow::ShowSelected);
    // A register replaced whole (an undone deletion, an added column) keeps the animal shown.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const int animal = CurrentAnimal();
        // The id is kept and not the row, because the same animal can stand at another row after
        // the reset, and the view loses its current index with it.
        m_selectedId = animal < 0 ? std::string() : m_model->GetRegister().GetId(animal);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A negative result means the animal is no longer in the register; the table is then left
        // without a current row.
        const int animal = m_model->GetRegister().FindAnimal(m_selectedId);
        if (animal >= 0) {
            m_table->setCurrentIndex(m_proxy->mapFromSource(m_model->index(animal, 0)));
        }
    });
    connect(&m_tablePane->Problems(), &CProblemList::CellClicked, this,
            [this](int animal, int column) {
                // The problem list names the register's column, which TableColumn turns into the
                // table's. ShowCell is given an index of the model, not of the proxy.
                m_tablePane->ShowCell(m_model->index(animal, m_model->TableColumn(column)));
                m_table->setFocus();
            });
    return m_tablePane;
}

void CColonyWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Done at the first show alone, so that hiding and showing the window again keeps the place
    // the user dragged the splitter to.
    if (!m_placed) {
        // Only now is the splitter as wide as the window opens.
        m_placed = true;
        PlaceSplitter();
    }
}

void CColonyWindow::PlaceSplitter() {
    // The table gets what its columns need up to three fifths, the id, sex and colour always,
    // and the pane the rest, no less than the pane needs.
    const int total = m_splitter->width() - m_splitter->handleWidth();
    // KindColumn gives an index, so one is added to count the columns up to and including the
    // colour.
    const int least =
        m_tablePane->TableWidth(CColonyModel::KindColumn(CRegister::ColumnColour) + 1);
    // With 1700 pixels in all, columns needing 1200, a least width of 300 and a pane needing 500,
    // the table gets 1020, three fifths, and the pane 680. With 700 in all, three fifths are 420,
    // but the pane leaves 200, which is raised to 300: in so narrow a window the least width of
    // the table wins over the pane's need.
    const int table = std::min(
        std::max(std::min(m_tablePane->TableWidth(m_model->columnCount()), total * 3 / 5), least),
        std::max(total - m_panes->minimumSizeHint().width(), least));
    m_splitter->setSizes({table, total - table});
}

// Fills the map that Execute looks in. A command of the menu or the accelerators without an entry
// here does nothing when chosen, so a new resource command needs its line in this method.
void CColonyWindow::BuildCommands() {
    m_commands[ID_COLONY_SAVE] = [this] { Save(); };
    m_commands[ID_COLONY_SAVE_AS] = [this] { SaveAs(); };
    m_commands[ID_COLONY_CLOSE] = [this] { close(); };
    m_commands[ID_COLONY_EXIT] = [this] { emit QuitRequested(); };
    // An editor open would write its text, of the register before, over the step taken.
    m_commands[ID_COLONY_UNDO] = [this] {
        m_tablePane->GiveUpEditor();
        m_model->UndoStack().undo();
    };
    m_commands[ID_COLONY_REDO] = [this] {
        m_tablePane->GiveUpEditor();
        m_model->UndoStack().redo();
    };
    m_commands[ID_COLONY_ADD_ANIMAL] = [this] {
        if (const std::optional<RegisterError> error = m_model->AddAnimal({}, {})) {
            ShowRefused(*error);
            return;
        }
        // The new animal is the model's last row, but the sort order may show it anywhere in the
        // table, so its place is asked of the proxy.
        const QModelIndex added =
            m_proxy->mapFromSource(m_model->index(m_model->rowCount() - 1, 0));
        m_table->setCurrentIndex(added);
        m_table->scrollTo(added);
    };
    m_commands[ID_COLONY_ADD_YOUNG] = [this] { AddYoung(); };
    m_commands[ID_COLONY_ADD_LITTER] = [this] {
        std::vector<int> selected;
        for (const QModelIndex& row : m_table->selectionModel()->selectedRows()) {
            selected.push_back(m_proxy->mapToSource(row).row());
        }
        // Counted before the litter is added, because the young are appended: with 12 animals
        // before, the first of the litter is at row 12.
        const int before = m_model->rowCount();
        if (CEntryCommands(*this, m_context, *m_model).AddLitter(selected)) {
            m_filter->clear();
            const QModelIndex first = m_proxy->mapFromSource(m_model->index(before, 0));
            m_table->setCurrentIndex(first);
            m_table->scrollTo(first);
        }
    };
    m_commands[ID_COLONY_ADD_COLUMN] = [this] {
        if (CEntryCommands(*this, m_context, *m_model).AddColumn()) {
            // The last column is the one just added. The row stays the current one; with no
            // current row it is -1, which becomes 0.
            const QModelIndex added = m_proxy->index(std::max(m_table->currentIndex().row(), 0),
                                                     m_model->columnCount() - 1);
            m_table->setCurrentIndex(added);
            m_table->scrollTo(added);
        }
    };
    m_commands[ID_COLONY_PRINT_PEDIGREE] = [this] {
        // The answer is null while there is no current one, and the animal is -1 when no row is
        // current; both are passed on as they are.
        CPaperCommands(*this, m_context)
            .Print(m_model->GetRegister(), CurrentAnswer(), CurrentAnimal());
    };
    m_commands[ID_COLONY_EXPORT_PEDIGREE] = [this] {
        CPaperCommands(*this, m_context)
            .Export(m_model->GetRegister(), CurrentAnswer(), CurrentAnimal());
    };
    m_commands[ID_COLONY_DELETE_ANIMAL] = [this] { DeleteAnimal(); };
    m_commands[ID_COLONY_COPY] = [this] {
        // An empty table leaves the clipboard as it was, instead of wiping what the user copied
        // before.
        if (const std::string table = AnimalTable(); !table.empty()) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(table));
        }
    };
    m_commands[ID_COLONY_FILTER] = [this] {
        m_filter->setFocus();
        m_filter->selectAll();
    };
}

void CColonyWindow::BuildMenu() {
    std::vector<MenuPopup> menu;
    m_context.resources.LoadMenu(IDR_COLONY, menu);
    std::vector<Accelerator> keys;
    m_context.resources.LoadAccelerators(IDR_COLONY, keys);
    for (const MenuPopup& popup : menu) {
        QMenu* popupMenu = menuBar()->addMenu(QString::fromStdString(popup.text));
        for (const MenuItem& item : popup.items) {
            // Command 0 marks a separator, so no real command may have that number.
            if (item.command == 0) {
                popupMenu->addSeparator();
                continue;
            }
            QAction* action = popupMenu->addAction(QString::fromStdString(item.text));
            const std::string prompt = m_context.resources.String(item.command);
            // The status bar shows the part of the string before the line break: "Save the
            // colony\nSave" gives "Save the colony". Without a break, find returns npos and substr
            // keeps the whole string.
            action->setStatusTip(QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
            // Taken as a value for the lambda, since the menu it comes from is local and gone when
            // the action is triggered.
            const int command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
            // The pedigree picture offers its paper in its context menu.
            if (command == ID_COLONY_PRINT_PEDIGREE || command == ID_COLONY_EXPORT_PEDIGREE) {
                // The same action serves both menus, so its text, tip and connection are made
                // once.
                m_detail->Pedigree().addAction(action);
            }
        }
    }
    m_detail->Pedigree().setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const Accelerator& key : keys) {
        // The keys get actions of their own, added to the window and not to a menu. They go
        // through Execute just as the menu items do, so both ways run the same function.
        auto* action = new QAction(this);
        action->setShortcut(
            QKeySequence::fromString(QString::fromStdString(key.key), QKeySequence::PortableText));
        // The table's editors take their own keys first; these serve the window.
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = key.command;
        connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
        addAction(action);
    }
}

void CColonyWindow::SetOutputLanguage(Language language) {
    m_model->SetOutputLanguage(language);
    m_planner->SetLanguage(language);
    ShowSelected();
}

// True means that the command is known and was run, not that it succeeded: a save that the user
// cancels still returns true here.
bool CColonyWindow::Execute(int command) {
    const auto found = m_commands.find(command);
    if (found == m_commands.end()) {
        return false;
    }
    found->second();
    return true;
}

bool CColonyWindow::Save() {
    return m_document->GetPath().isEmpty() ? SaveAs() : SaveTo(m_document->GetPath());
}

bool CColonyWindow::SaveAs() {
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(Text(IDS_COLONY_FILTER_NAME));
    // Appended to a name typed without an ending, so "mice" is saved as "mice.csv".
    dialog.setDefaultSuffix("csv");
    if (!m_document->GetPath().isEmpty()) {
        dialog.selectFile(m_document->GetPath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveTo(dialog.selectedFiles().constFirst());
}

// The check for a change on disk comes before the write, which would replace the other contents.
// Choosing another file goes back through SaveAs to this method, so the new path is checked in the
// same way. False means that nothing was saved under this path or a later one, and closeEvent then
// keeps the window open.
bool CColonyWindow::SaveTo(const QString& path) {
    if (m_document->ChangedOnDisk(path)) {
        switch (CChangedFileQuestion::Ask(this, m_context.resources, m_document->GetName())) {
        case CChangedFileQuestion::Answer::Overwrite:
            break;
        case CChangedFileQuestion::Answer::SaveElsewhere:
            return SaveAs();
        case CChangedFileQuestion::Answer::Cancel:
            return false;
        }
    }
    QString error;
    if (!m_document->SaveTo(path, error)) {
        CMessageBox(this).Show((Text(IDS_COLONY_CANT_SAVE) + "\n" + error).toStdString(),
                               kStyleError);
        return false;
    }
    // Emitted after a successful write, so listeners never hear of a path that could not be saved.
    emit Saved(path);
    return true;
}

const CColonyInference* CColonyWindow::CurrentAnswer() const {
    if (m_worker->IsBusy() || !m_answer.inference ||
        m_answer.inference->GetOutcome() != CColonyInference::Outcome::Answered) {
        return nullptr;
    }
    // The pointer belongs to m_answer and is good until the next answer replaces it; callers use
    // it at once and do not keep it.
    return m_answer.inference.get();
}

std::string CColonyWindow::AnimalTable() const {
    const int animal = CurrentAnimal();
    const CColonyInference* answer = CurrentAnswer();
    if (animal < 0 || answer == nullptr) {
        return {};
    }
    const std::vector<int> animals{animal};
    return CColonyTable::Write(*answer, m_model->GetRegister(), animals);
}

// Gives the animal's number in the register, or -1 without a current row. The mapping is needed
// because a sorted or filtered table has its rows in other places than the model.
int CColonyWindow::CurrentAnimal() const {
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

void CColonyWindow::AddYoung() {
    const CRegister& colony = m_model->GetRegister();
    std::vector<int> rows;
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows()) {
        rows.push_back(m_proxy->mapToSource(row).row());
    }
    // A pair takes two selected rows exactly; with fewer or more, the status bar says so and the
    // register is left alone.
    if (rows.size() != 2) {
        statusBar()->showMessage(Text(IDS_COLONY_REFUSED).arg(Text(IDS_COLONY_SELECT_PAIR)));
        return;
    }
    // Puts the sire first, whatever the order of selection. One known sex is enough: a female
    // first or a male second swaps the two, while a male first with an animal of unknown sex
    // stays. Two animals of the same sex are not told apart here, and AddAnimal is left to accept
    // or refuse them.
    if (colony.GetSex(rows[0]) == Sex::Female || colony.GetSex(rows[1]) == Sex::Male) {
        std::swap(rows[0], rows[1]);
    }
    if (const std::optional<RegisterError> error =
            m_model->AddAnimal(colony.GetId(rows[0]), colony.GetId(rows[1]))) {
        ShowRefused(*error);
        return;
    }
    m_table->setCurrentIndex(m_proxy->mapFromSource(m_model->index(m_model->rowCount() - 1, 0)));
}

void CColonyWindow::DeleteAnimal() {
    const int animal = CurrentAnimal();
    if (animal < 0) {
        return;
    }
    if (const std::optional<RegisterError> error = m_model->RemoveAnimal(animal)) {
        // ShowRefused writes the reason to the status bar and returns it, so the box shows the
        // same words.
        CMessageBox(this).Show(ShowRefused(*error).toStdString(), kStyleWarning);
    }
}

void CColonyWindow::ScheduleInference() {
    const CRegister& colony = m_model->GetRegister();
    // Shown before the branch below, so that a register whose last problem was mended also empties
    // the list.
    m_tablePane->Problems().Show(colony);
    if (colony.HasProblems()) {
        // Worked out once every field reads.
        m_worker->Cancel();
        m_progress->stop();
        m_planner->SetAnswer(nullptr);
        m_detail->SetWaiting(
            Text(IDS_PROBLEMS_WAITING).arg(static_cast<int>(colony.GetProblems().size())));
        return;
    }
    ColonyJob job{colony.GetPedigree(), {}, colony.GetLiving()};
    job.ids.reserve(static_cast<std::size_t>(colony.GetAnimalCount()));
    // The ids go in by animal number, so the id at index i belongs to animal i of the pedigree in
    // the same job.
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        job.ids.push_back(colony.GetId(animal));
    }
    m_worker->Schedule(std::move(job));
}

void CColonyWindow::UpdatePlanner() {
    // Called on a change of tab and on a change of the register. An edit made behind another tab
    // leaves the mark set, and the planner catches up once when its tab is opened, however many
    // edits there were.
    if (m_plannerDirty && m_panes->currentWidget() == m_planner) {
        m_planner->SetRegister(m_model->GetRegister());
        m_plannerDirty = false;
    }
}

void CColonyWindow::ShowSelected() {
    m_detail->ShowAnimal(m_model->GetRegister(), CurrentAnimal());
}

QString CColonyWindow::ShowRefused(const RegisterError& error) {
    const QString text = Text(IDS_COLONY_REFUSED).arg(m_messages.Reason(error));
    statusBar()->showMessage(text);
    return text;
}

void CColonyWindow::ShowRefusal(const QModelIndex&, const QString& reason) {
    statusBar()->showMessage(Text(IDS_COLONY_REFUSED).arg(reason));
    // Told while the view commits the editor it is about to close.
    QTimer::singleShot(0, m_tablePane, &CColonyTablePane::ReopenRefused);
}

void CColonyWindow::closeEvent(QCloseEvent* event) {
    // What is typed counts as an edit; refused, it opens again with the reason.
    if (!m_tablePane->CommitEditor()) {
        event->ignore();
        return;
    }
    if (m_document->IsModified()) {
        QMessageBox question(QMessageBox::Warning, CMessageBox::kCaption,
                             Text(IDS_COLONY_SAVE_CHANGES).arg(m_document->GetName()),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        // The question contains the document's name, and a name with characters such as < would
        // otherwise be read as markup.
        question.setTextFormat(Qt::PlainText);
        const int answer = question.exec();
        // Anything but Yes saved or No keeps the window: a box closed otherwise is no answer.
        if (answer != QMessageBox::No && (answer != QMessageBox::Yes || !Save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void CColonyWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag not accepted here brings no drop event, so the same test decides what dropEvent gets
    // to see.
    if (!CDroppedFile::First(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CColonyWindow::dropEvent(QDropEvent* event) {
    const QString path = CDroppedFile::First(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        // The file is not read here: the listener decides how to open it, and this window keeps
        // its own colony.
        emit OpenRequested(path);
    }
}
