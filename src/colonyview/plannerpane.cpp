/*
 * Offers candidate sires and dams, ranks their pairs by the chance of a target colour or by gene
 * diversity, then charts the young of the pair selected and asks for its cross. SetRegister fills
 * the candidate lists, and SetAnswer brings the inference that both m_planner and the ranking work
 * on. Rank turns the choices into a job for m_worker, whose Ranked signal leads to ShowRanked,
 * which fills m_ranked and the table. Row n of the table is m_ranked[n], and ShowSelectedPair and
 * CrossSelected rely on that. A result is dropped unless its inference is still the one the pane
 * holds.
 */
#include "colonyview/plannerpane.h"

#include "breeding/pairplanner.h"
#include "chart/chartdata.h"
#include "chart/chartview.h"
#include "colonyview/candidatelist.h"
#include "colonyview/colonystrings.h"
#include "colonyview/colournames.h"
#include "colonyview/entrystrings.h"
#include "colonyview/statusline.h"
#include "colonyview/swatchicon.h"
#include "inference/fractiontext.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyinference.h"
#include "register/register.h"
#include "resources/resourceset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {
constexpr int kDecimals = 4;
constexpr int kSwatchSize = 14;
constexpr int kIdRole = Qt::UserRole;
constexpr int kTargetLength = 16; // characters of the target colour shown

// The label in two lines, broken at the blank nearest its middle; as it was without one.
QString TwoLines(const QString& label) {
    // Twice the blank's position is compared with the length, which avoids halving an odd length.
    // In "at least one", 12 characters long, the blanks at 2 and 8 are 8 and 4 off, so it breaks
    // into "at least" and "one". Of two equally near blanks the earlier stays, as the comparison
    // is strict.
    qsizetype best = -1;
    for (qsizetype at = label.indexOf(' '); at >= 0; at = label.indexOf(' ', at + 1)) {
        if (best < 0 || std::abs(label.size() - 2 * at) < std::abs(label.size() - 2 * best)) {
            best = at;
        }
    }
    QString broken = label;
    if (best >= 0) {
        broken[best] = '\n';
    }
    return broken;
}

QString Decimal(const mpq_class& value) {
    return QString::fromStdString(CFractionText::Decimal(value, kDecimals));
}

} // namespace

// Text() is already called in the initialisers, which works because m_resources is declared ahead
// of the widgets in the class. Members are initialised in that declared order, whatever the order
// written here.
CPlannerPane::CPlannerPane(const CResourceSet& resources, const CColourTable& colours,
                           Language language, QWidget* parent)
    : QWidget(parent), m_resources(resources), m_colours(colours), m_language(language),
      m_target(new QComboBox(this)), m_also(new QListWidget(this)),
      m_sires(new CCandidateList(Text(IDS_COLONY_HEADER_ID + 3), Text(IDS_CANDIDATES_FILTER),
                                 Text(IDS_CANDIDATES_ALL), Text(IDS_CANDIDATES_NONE), this)),
      m_dams(new CCandidateList(Text(IDS_COLONY_HEADER_ID + 4), Text(IDS_CANDIDATES_FILTER),
                                Text(IDS_CANDIDATES_ALL), Text(IDS_CANDIDATES_NONE), this)),
      m_pairCount(new QLabel(this)), m_livingOnly(new QCheckBox(Text(IDS_PLANNER_LIVING), this)),
      m_limit(new QLineEdit("1/4", this)), m_crossNote(new QLabel(this)),
      m_litter(new QSpinBox(this)),
      m_byDiversity(new QCheckBox(Text(IDS_PLANNER_BY_DIVERSITY), this)),
      m_rank(new QPushButton(Text(IDS_PLANNER_RANK), this)), m_status(new CStatusLine(this)),
      m_worker(new CRankWorker(CRankWorker::DefaultCompute(colours), this)),
      m_pairs(new QTreeWidget(this)), m_chartView(new CChartView(this)),
      m_cross(new QPushButton(Text(IDS_PLANNER_CROSS), this)) {
    CColourNames::AddTo(*m_target, colours, true);
    // The longest colour name would make the pane as wide; the list drops down wider.
    m_target->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the box asks for room for 16 characters and an icon, whatever its
    // items are.
    m_target->setMinimumContentsLength(kTargetLength);
    // Copies the items of m_target, so the box has to be filled first.
    FillAlso();
    m_also->setUniformItemSizes(true);
    // Room for five lines of text and the frame; the maximum set to the same value keeps the list
    // from taking spare height.
    m_also->setMinimumHeight(m_also->fontMetrics().height() * 5 + 2 * m_also->frameWidth());
    m_also->setMaximumHeight(m_also->minimumHeight());
    m_litter->setRange(1, kMaxLitter);
    m_litter->setValue(kDefaultLitter);
    auto* form = new QFormLayout;
    form->addRow(Text(IDS_PLANNER_TARGET), m_target);
    form->addRow(Text(IDS_PLANNER_ALSO), m_also);
    form->addRow(Text(IDS_PLANNER_LITTER), m_litter);
    form->addRow(m_byDiversity);
    // Target, further colours and litter size describe a ranking by colour. Ranking by diversity
    // leaves their two result columns blank, so the inputs are disabled along with it.
    connect(m_byDiversity, &QCheckBox::toggled, this, [this](bool byDiversity) {
        m_target->setEnabled(!byDiversity);
        m_also->setEnabled(!byDiversity);
        m_litter->setEnabled(!byDiversity);
    });
    auto* candidates = new QHBoxLayout;
    // A row of its own: beside the target's, its long label would widen the pane.
    auto* limit = new QHBoxLayout;
    limit->addWidget(new QLabel(Text(IDS_PLANNER_LIMIT), this));
    limit->addWidget(m_limit, 1);
    // Set before the signal is connected, so this does not run the handler. The box stays hidden
    // until SetRegister finds a status column.
    m_livingOnly->setChecked(true);
    m_livingOnly->hide();
    // Filling the lists again from the register last given applies the new filter; before the
    // first SetRegister there is nothing to fill from.
    connect(m_livingOnly, &QCheckBox::toggled, this, [this] {
        if (m_colony != nullptr) {
            SetRegister(*m_colony);
        }
    });
    for (CCandidateList* list : {m_sires, m_dams}) {
        candidates->addWidget(list);
        connect(list, &CCandidateList::Changed, this, &CPlannerPane::ShowPairCount);
    }
    m_pairs->setRootIsDecorated(false);
    // The order is that of the cells ShowRanked writes: sire, dam, chance of one young, chance in
    // the litter, inbreeding, diversity. The full one-line texts are kept because FitHeadings may
    // put broken ones in the header.
    m_headings = {Text(IDS_COLONY_HEADER_ID + 3), Text(IDS_COLONY_HEADER_ID + 4),
                  Text(IDS_PLANNER_ONE),          Text(IDS_PLANNER_LITTER_ONE),
                  Text(IDS_PLANNER_INBREEDING),   Text(IDS_PLANNER_DIVERSITY)};
    m_pairs->setHeaderLabels(m_headings);
    // Sized by FitHeadings as the pairs are shown.
    m_pairs->header()->setStretchLastSection(false);
    m_cross->setEnabled(false);
    // The pane scrolls downwards where the window is too low for its lists at their least.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    m_content = content;
    m_scroll = scroll;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    const int row = fontMetrics().height();
    m_pairs->setMinimumHeight(kShownPairs * (row + 4) + 2 * row);
    m_chartView->setMinimumHeight(kShownPairs * (row + 4));
    layout->addLayout(form);
    // The stretch factors share spare height 1 : 2 : 2 between the candidate lists, the table and
    // the chart.
    layout->addLayout(candidates, 1);
    layout->addLayout(limit);
    layout->addWidget(m_livingOnly);
    m_pairCount->setWordWrap(true);
    layout->addWidget(m_pairCount);
    layout->addWidget(m_rank);
    layout->addWidget(m_status);
    layout->addWidget(m_pairs, 2);
    layout->addWidget(m_chartView, 2);
    layout->addWidget(m_cross);
    m_crossNote->setWordWrap(true);
    m_crossNote->setTextFormat(Qt::PlainText);
    layout->addWidget(m_crossNote);
    // The content already has its layout here, as QScrollArea requires; a layout added after this
    // call would leave the content invisible. The scroll area now owns it.
    scroll->setWidget(content);
    connect(m_rank, &QPushButton::clicked, this, &CPlannerPane::Rank);
    connect(m_pairs, &QTreeWidget::currentItemChanged, this, &CPlannerPane::ShowSelectedPair);
    connect(m_cross, &QPushButton::clicked, this, &CPlannerPane::CrossSelected);
    connect(m_worker, &CRankWorker::Ranked, this, &CPlannerPane::ShowRanked);
    // Rank has emptied the table before the job starts, so a failure leaves the message and no old
    // pairs beside it.
    connect(m_worker, &CRankWorker::Failed, this,
            [this] { m_status->ShowText(Text(IDS_PLANNER_FAILED)); });
}

// Defined here because the header merely declares CPairPlanner and CChartData, while destroying
// the unique_ptrs to them needs the full types.
CPlannerPane::~CPlannerPane() = default;

QSize CPlannerPane::minimumSizeHint() const {
    // As wide as its content needs; only a window too low for it gives it a scroll bar, and
    // the few pixels that takes then scroll sideways rather than the table's columns.
    return {m_content->minimumSizeHint().width() + 2 * m_scroll->frameWidth(),
            QWidget::minimumSizeHint().height()};
}

QString CPlannerPane::Text(int id) const {
    return QString::fromStdString(m_resources.String(id));
}

// Keeps a pointer to the register, not a copy, since toggling m_livingOnly calls this again with
// it. The ranked pairs are left alone; they belong to the answer and change through SetAnswer.
void CPlannerPane::SetRegister(const CRegister& colony) {
    m_colony = &colony;
    const bool statusKnown = colony.FindColumn(CRegister::ColumnStatus) >= 0;
    // The status column just gained: only the living, as a register with one opens.
    if (statusKnown && !m_statusKnown) {
        // Without the blocker, setChecked could emit toggled and re-enter this method before
        // m_statusKnown is updated. As the box is checked just when the column appears, a user's
        // unchecking survives later calls while the column stays.
        const QSignalBlocker quiet(m_livingOnly);
        m_livingOnly->setChecked(true);
    }
    m_statusKnown = statusKnown;
    m_livingOnly->setVisible(statusKnown);
    // A register without a status column offers all its animals, even though the hidden box may be
    // checked.
    const bool livingOnly = statusKnown && m_livingOnly->isChecked();
    m_sires->Fill(colony, Sex::Male, livingOnly);
    m_dams->Fill(colony, Sex::Female, livingOnly);
    ShowPairCount();
}

QListWidget& CPlannerPane::Sires() const {
    return m_sires->List();
}

QListWidget& CPlannerPane::Dams() const {
    return m_dams->List();
}

// Follows the checked ids as they change, before any ranking. An animal checked in both lists
// cannot be paired with itself, so one pair is taken off for each such id: 5 sires and 4 dams with
// one id in common give 5 * 4 - 1 = 19. Too many pairs turn the text red here, and Rank refuses
// them.
void CPlannerPane::ShowPairCount() {
    const auto count = [](const std::set<std::string>& ids) {
        // Widened before multiplying, so that the product of two long lists is worked out in 64
        // bits.
        return static_cast<long long>(ids.size());
    };
    const std::set<std::string> sires = m_sires->Checked();
    const std::set<std::string> dams = m_dams->Checked();
    long long both = 0;
    for (const std::string& id : sires) {
        both += dams.contains(id) ? 1 : 0;
    }
    const long long pairs = count(sires) * count(dams) - both;
    const bool over = pairs > CPairPlanner::kMaxPairs;
    m_pairCount->setText(over ? Text(IDS_PLANNER_OVER).arg(pairs).arg(CPairPlanner::kMaxPairs)
                              : Text(IDS_PLANNER_PAIRS).arg(pairs));
    m_pairCount->setStyleSheet(over ? QString("color: #b00000") : QString());
}

// The result says whether the field reads, and the optional whether there is a limit: an empty
// field gives true with no limit. A value above 1 gives false with the optional still set, so the
// result has to be tested first.
bool CPlannerPane::ReadLimit(std::optional<mpq_class>& limit) const {
    QString text = m_limit->text().trimmed();
    limit.reset();
    if (text.isEmpty()) {
        return true;
    }
    text.replace(',', '.');
    // Blanks may stand around the stroke, as in "1 / 8". The denominator must begin with 1 to 9,
    // which keeps zero out, and no sign is accepted.
    static const QRegularExpression fraction("^(\\d+)\\s*/\\s*([1-9]\\d*)$");
    static const QRegularExpression decimal("^(\\d*)\\.?(\\d*)$");
    if (const QRegularExpressionMatch match = fraction.match(text); match.hasMatch()) {
        limit = mpq_class(match.captured(1).toStdString() + "/" + match.captured(2).toStdString());
    } else if (const QRegularExpressionMatch digits = decimal.match(text);
               digits.hasMatch() && text != ".") {
        const QString fractional = digits.captured(2);
        limit = mpq_class((digits.captured(1) + fractional).toStdString() + "/1" +
                          QString(fractional.size(), '0').toStdString());
    } else {
        return false;
    }
    // GMP does not reduce a fraction read from text, yet its comparisons expect lowest terms: 2/8
    // becomes 1/4 here.
    limit->canonicalize();
    return *limit <= 1;
}

void CPlannerPane::FillAlso() {
    // The checks are remembered by colour index rather than by text, because SetLanguage changes
    // the names before it calls this.
    std::set<int> checked;
    for (int row = 0; row < m_also->count(); ++row) {
        if (m_also->item(row)->checkState() == Qt::Checked) {
            checked.insert(m_also->item(row)->data(Qt::UserRole).toInt());
        }
    }
    m_also->clear();
    // The box's items, in its order, with their swatches.
    for (int item = 0; item < m_target->count(); ++item) {
        auto* colour =
            new QListWidgetItem(m_target->itemIcon(item), m_target->itemText(item), m_also);
        const int index = m_target->itemData(item).toInt();
        colour->setData(Qt::UserRole, index);
        colour->setFlags(colour->flags() | Qt::ItemIsUserCheckable);
        colour->setCheckState(checked.contains(index) ? Qt::Checked : Qt::Unchecked);
    }
}

// The target is found again by its colour index, since its name may differ in the new language; if
// it is missing, findData gives -1 and the first item is taken. FillAlso must follow, as it copies
// the refilled box. The table shows no colour names, so it is enough to build the chart of the
// selected pair anew.
void CPlannerPane::SetLanguage(Language language) {
    m_language = language;
    const QVariant chosen = m_target->currentData();
    m_target->clear();
    CColourNames::AddTo(*m_target, m_colours, true);
    m_target->setCurrentIndex(std::max(m_target->findData(chosen), 0));
    FillAlso();
    ShowSelectedPair();
}

// Anything but an answered inference leaves the pane without a planner and the rank button
// disabled. A running ranking is cancelled first, as its result would be for the answer being
// replaced.
void CPlannerPane::SetAnswer(const ColonyAnswer* answer) {
    m_worker->Cancel();
    m_status->Clear();
    // The planner is built on the inference held by m_answer, so it goes before that answer is let
    // go.
    m_planner.reset();
    m_answer = {};
    if (answer != nullptr && answer->inference &&
        answer->inference->GetOutcome() == CColonyInference::Outcome::Answered) {
        // The pane keeps its own copy, so the caller's pointer is not needed after this call. The
        // planner is built from the copy's inference for the same reason.
        m_answer = *answer;
        m_planner = std::make_unique<CPairPlanner>(*m_answer.inference, m_colours);
    }
    m_rank->setEnabled(m_planner != nullptr);
    ClearRanked();
}

void CPlannerPane::ClearRanked() {
    m_ranked.clear();
    m_pairs->clear();
    // With no rows left, this puts the headings back on one line and lifts the least width set for
    // the earlier pairs.
    FitHeadings();
    m_chart.reset();
    m_chartView->SetChart(nullptr);
    m_cross->setEnabled(false);
}

// Gathers the choices into a job and returns at once; the pairs arrive later in ShowRanked. True
// means that a job was started, not that it will find pairs. A limit that does not read ends it
// before anything shown is cleared.
bool CPlannerPane::Rank() {
    if (!m_planner) {
        return false;
    }
    std::optional<mpq_class> limit;
    if (!ReadLimit(limit)) {
        m_status->ShowText(Text(IDS_PLANNER_BAD_LIMIT));
        return false;
    }
    const std::set<std::string> sireIds = m_sires->Checked();
    const std::set<std::string> damIds = m_dams->Checked();
    // The fields are given by position, in the order RankJob declares them; the three empty lists
    // are filled below.
    RankJob job{m_answer.inference,
                {},
                {},
                m_target->currentData().toInt(),
                {},
                m_litter->value(),
                m_answer.job.living,
                m_byDiversity->isChecked()};
    for (int row = 0; row < m_also->count(); ++row) {
        const int colour = m_also->item(row)->data(Qt::UserRole).toInt();
        // The main target may be checked among the further colours too, and is skipped here so
        // that it is not in the job twice.
        if (m_also->item(row)->checkState() == Qt::Checked && colour != job.colour) {
            job.more.push_back(colour);
        }
    }
    const std::vector<std::string>& ids = m_answer.job.ids;
    // The candidate lists know animals by id, the job by their index in the answer. With ids A1,
    // A2, A3 and the sires A1 and A3 checked, job.sires becomes 0, 2. A checked id that the answer
    // does not have adds nothing.
    for (int animal = 0; animal < static_cast<int>(ids.size()); ++animal) {
        const auto at = static_cast<std::size_t>(animal);
        // Only the living can be paired for the colony's diversity.
        if (job.byDiversity && !job.living[at]) {
            continue;
        }
        if (sireIds.contains(ids[at])) {
            job.sires.push_back(animal);
        }
        if (damIds.contains(ids[at])) {
            job.dams.push_back(animal);
        }
    }
    // What was shown is of the choices before.
    ClearRanked();
    const long long pairs = CPairPlanner::CountPairs(job.sires, job.dams);
    if (pairs > CPairPlanner::kMaxPairs) {
        // An earlier ranking may still be running on this same inference, so ShowRanked would
        // accept its result and fill the table just cleared.
        m_worker->Cancel();
        m_status->ShowText(Text(IDS_PLANNER_TOO_MANY).arg(pairs).arg(CPairPlanner::kMaxPairs));
        return false;
    }
    m_status->ShowBusy(Text(IDS_PLANNER_RANKING));
    m_worker->Start(std::move(job));
    return true;
}

void CPlannerPane::ShowRanked(const RankResult& result) {
    // The sires and dams of the result are indices into the ids of the answer it was ranked on;
    // with another answer they could name other animals.
    if (result.job.inference != m_answer.inference) {
        return;
    }
    m_status->Clear();
    m_ranked = result.pairs;
    // Pairs whose young would be more inbred than the limit are left out, and counted.
    std::optional<mpq_class> limit;
    // The limit is read as it stands when the result arrives. A pair exactly at it stays: with 1/4
    // typed, young inbred by 1/4 are kept. The pairs are removed before the rows are made, so that
    // rows and m_ranked keep the same indices. Ranking by diversity applies no limit.
    if (ReadLimit(limit) && limit && !result.job.byDiversity) {
        const auto above = std::erase_if(
            m_ranked, [&limit](const PlannedPair& pair) { return pair.inbreeding > *limit; });
        if (above > 0) {
            m_status->ShowText(Text(IDS_PLANNER_LEFT_OUT).arg(static_cast<qulonglong>(above)));
        }
    }
    const std::vector<std::string>& ids = m_answer.job.ids;
    const int colour = result.job.colour;
    const QIcon swatch(CSwatchIcon::Draw(colour, kSwatchSize));
    const bool byColour = !result.job.byDiversity;
    for (const PlannedPair& pair : m_ranked) {
        auto* item = new QTreeWidgetItem(
            m_pairs, {QString::fromStdString(ids[static_cast<std::size_t>(pair.sire)]),
                      QString::fromStdString(ids[static_cast<std::size_t>(pair.dam)]),
                      byColour ? Decimal(pair.probability) : QString(),
                      byColour ? Decimal(pair.litter) : QString(), Decimal(pair.inbreeding),
                      Decimal(pair.diversity)});
        if (byColour) {
            item->setIcon(2, swatch);
        }
        const std::array<const mpq_class*, 4> values = {&pair.probability, &pair.litter,
                                                        &pair.inbreeding, &pair.diversity};
        // The four values belong to columns 2 to 5. Ranked by diversity, the loop starts at the
        // third value, so columns 2 and 3 get no tooltip for chances that are not shown. The cells
        // hold rounded decimals, the tooltips the exact fractions.
        for (std::size_t value = byColour ? 0 : 2; value < values.size(); ++value) {
            const int column = 2 + static_cast<int>(value);
            item->setToolTip(column,
                             QString::fromStdString(CFractionText::Fraction(*values[value])));
            item->setTextAlignment(column, Qt::AlignRight);
        }
        // Closer kin than half siblings give it.
        if (pair.inbreeding > mpq_class(1, 8)) {
            item->setForeground(4, QColor(0xb0, 0x00, 0x00));
        }
    }
    FitHeadings();
    if (m_pairs->topLevelItemCount() > 0) {
        // Making the first row current emits currentItemChanged, and through it ShowSelectedPair
        // draws the chart and enables the cross button. It comes after m_ranked is complete, which
        // that method reads.
        m_pairs->setCurrentItem(m_pairs->topLevelItem(0));
    }
}

void CPlannerPane::FitHeadings() {
    // Each column as wide as its texts, measured here rather than by the view, whose measure
    // of 400 rows would stall the window. Where the pairs are wider than their room, a
    // heading wider than its column's texts goes on two lines and the pane is made as wide as
    // the pairs then need, so that at large fonts they do not scroll sideways.
    const QStyle& style = *m_pairs->style();
    const QFontMetrics cell(m_pairs->font());
    // The style's margins about a cell's text and its icon, with a little to spare.
    const int margin = 4 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pairs) + 1);
    // An icon size that was never set is invalid, and the view then draws icons at the style's
    // small size.
    const int iconSide = m_pairs->iconSize().isValid()
                             ? m_pairs->iconSize().width()
                             : style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_pairs);
    QHeaderView& header = *m_pairs->header();
    const QFontMetrics heading(header.font());
    // The width of a heading is that of its widest line, as the label may already be broken in
    // two.
    const auto lineWidth = [&heading](const QString& text) {
        int width = 0;
        for (const QString& line : text.split('\n')) {
            width = std::max(width, heading.horizontalAdvance(line));
        }
        return width;
    };
    const int columns = m_pairs->columnCount();
    std::vector<int> widest(static_cast<std::size_t>(columns), 0);
    std::vector<int> padding(static_cast<std::size_t>(columns), 0);
    int oneLine = 0;
    for (int column = 0; column < columns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        for (int row = 0; row < m_pairs->topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *m_pairs->topLevelItem(row);
            const int icon = item.icon(column).isNull() ? 0 : iconSide + margin;
            widest[at] =
                std::max(widest[at], cell.horizontalAdvance(item.text(column)) + icon + margin);
        }
        // What the header adds around its text, found by taking the width of the label now shown
        // from the size hint. That label may still be broken from an earlier call, so it is
        // measured rather than the one in m_headings.
        padding[at] =
            header.sectionSizeHint(column) - lineWidth(m_pairs->headerItem()->text(column));
        oneLine += std::max(lineWidth(m_headings.at(column)) + padding[at], widest[at]);
    }
    // Decided on the widths with all headings on one line, so an earlier wrapping does not
    // influence it. An empty table is never wrapped.
    const bool wrap = m_pairs->topLevelItemCount() > 0 && oneLine > m_pairs->viewport()->width();
    QStringList labels = m_headings;
    std::vector<int> sizes(static_cast<std::size_t>(columns), 0);
    int needed = 0;
    for (int column = 0; column < columns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        // Breaking helps just where the heading, not the cells, sets the width. With a padding of
        // 10 and cells of 70, a heading of 150 needs 160; broken into lines of 80 and 65 it needs
        // 90, and the column shrinks to that.
        if (wrap && lineWidth(labels[column]) + padding[at] > widest[at]) {
            labels[column] = TwoLines(labels[column]);
        }
        sizes[at] = std::max(lineWidth(labels[column]) + padding[at], widest[at]);
        needed += sizes[at];
    }
    bool same = true;
    for (int column = 0; column < columns; ++column) {
        same = same && m_pairs->headerItem()->text(column) == labels[column];
    }
    if (!same) {
        m_pairs->setHeaderLabels(labels);
    }
    for (int column = 0; column < columns; ++column) {
        header.resizeSection(column, sizes[static_cast<std::size_t>(column)]);
    }
    // The frame and the vertical scroll bar take room from the columns, so both are added. Zero
    // lifts the least width when the headings fit on one line.
    m_pairs->setMinimumWidth(wrap ? needed + 2 * m_pairs->frameWidth() +
                                        m_pairs->verticalScrollBar()->sizeHint().width()
                                  : 0);
    // The pane's least width is its content's, which the scroll area does not pass on.
    updateGeometry();
}

// The row of the current pair, which is also its index in m_ranked; -1 when there is none.
int CPlannerPane::SelectedPair() const {
    QTreeWidgetItem* item = m_pairs->currentItem();
    return item == nullptr ? -1 : m_pairs->indexOfTopLevelItem(item);
}

// Runs when the current row changes and again from SetLanguage, so it starts by clearing what was
// shown and must cope with no selection.
void CPlannerPane::ShowSelectedPair() {
    const int pair = SelectedPair();
    // The view holds a bare pointer to a chart this pane owns, so it gives it up before the chart
    // is destroyed.
    m_chartView->SetChart(nullptr);
    m_chart.reset();
    m_cross->setEnabled(pair >= 0);
    m_crossNote->clear();
    if (pair < 0 || !m_planner) {
        return;
    }
    const PlannedPair& planned = m_ranked[static_cast<std::size_t>(pair)];
    m_chart = std::make_unique<CChartData>(
        CChartData::FromNextYoung(m_planner->GetNextColours(planned.sire, planned.dam), m_colours,
                                  m_language, CChartData::NextOf::RegisterPair));
    m_chartView->SetChart(m_chart.get());
    const CGenotypeSpace& space = m_answer.inference->GetGroups().GetSpace();
    const auto mostProbable = [this, &space](int animal) {
        // The first genotype of the posterior is taken as the most probable, so this relies on
        // that list being in falling order of probability, as MostProbable does.
        return QString::fromStdString(CInferenceTable::GenotypeText(
            space, m_answer.inference->GetPosterior(animal).GetGenotypes().front().item));
    };
    m_crossNote->setText(
        Text(IDS_PLANNER_CROSS_NOTE).arg(mostProbable(planned.sire), mostProbable(planned.dam)));
}

// The genotype itself, for the cross, where ShowSelectedPair needs just its text. The posterior is
// kept in a local so that its list outlives the lookup.
Genotype CPlannerPane::MostProbable(int animal) const {
    const CColonyInference& inference = *m_answer.inference;
    const CAnimalPosterior posterior = inference.GetPosterior(animal);
    return inference.GetGroups().GetSpace().GetGenotype(posterior.GetGenotypes().front().item);
}

// Passes on the two genotypes named in the note under the button, sire first; what the cross does
// with them is up to the receiver of the signal.
void CPlannerPane::CrossSelected() {
    const int pair = SelectedPair();
    if (pair < 0 || !m_planner) {
        return;
    }
    const PlannedPair& planned = m_ranked[static_cast<std::size_t>(pair)];
    emit CrossRequested(MostProbable(planned.sire), MostProbable(planned.dam));
}
