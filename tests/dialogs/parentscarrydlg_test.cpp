/*
 * Tests CParentsCarryDlg by typing and clicking as a user would, then reading back its model,
 * marks, message and result. Open builds the dialog over the fixture's listing, settings and
 * model; TypeParent and AddYoung fill it, and ClickOk submits it. Accepted input is written to the
 * listing and compared byte for byte with a file saved by the command line tool. Refused input
 * must leave the dialog open with its contents kept. The helpers send keys to whichever widget has
 * the focus, so the window must be active and their order matters.
 */
#include "../app/modaldriver.h"
#include "applicationfont.h"
#include "dialogs/parentscarrydlg.h"
#include "dialogs/parentscontrols.h"
#include "genetics/model.h"
#include "resources/resourceset.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row to enter. A null count means the count cell is left alone and keeps its starting 1,
// which is not the same as typing "1".
struct Young {
    const char* colour;
    const char* count;
};

// The dialog over the program's objects, shown and active as the user sees it.
class ParentsCarryDialog : public ::testing::Test {
protected:
    // Built on first use and then shared by the tests, so a test must not rely on getting a fresh
    // set.
    static const CResourceSet& German() {
        static const CResourceSet set = CResourceSet::BuiltIn();
        return set;
    }
    static const CResourceSet& English() {
        static const CResourceSet set = CResourceSet::Select(TAMRIK_BINARY_DIR "/bin");
        return set;
    }

    // Replaces the dialog of an earlier call, so references to the old one or its widgets end
    // here. The model and settings stay, and with them whatever earlier dialogs of the same test
    // changed in them.
    CParentsCarryDlg& Open(const CResourceSet& set, Language output = LanguageEnglish) {
        settings.SelectOutputLanguage(output);
        m_dialog = std::make_unique<CParentsCarryDlg>(model, settings, set);
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        // AddYoung and others type into QApplication::focusWidget(), which is null while no window
        // of the program is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }

    // Types into a parent's field, as the user does after selecting what it holds.
    void TypeParent(int parent, const QString& text) const {
        QLineEdit* field = m_dialog->ParentField(parent)->lineEdit();
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        // Empties the field explicitly, because keyClicks with an empty text sends nothing and
        // would leave the old contents in place. The cases with an empty parent need this.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // A row added with the Add button, its colour typed into the cell's editor and, after Tab,
    // its count typed over the 1 the row starts with.
    void AddYoung(const Young& young) const {
        QTest::mouseClick(m_dialog->Template().Get<QAbstractButton>(IDC_CARRY_ADD), Qt::LeftButton);
        // Relies on the Add button opening the new row's colour editor and giving it the focus;
        // the text goes wherever the focus is.
        QTest::keyClicks(QApplication::focusWidget(), young.colour);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (young.count != nullptr) {
            auto* count = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // A failed assertion leaves only this helper, not the calling test, which then goes on
            // without the count.
            ASSERT_NE(count, nullptr);
            count->selectAll();
            // The count's editor is left open on purpose. Whatever the caller does next, such as
            // ClickOk or adding another row, has to commit the text.
            QTest::keyClicks(count, young.count);
        }
    }
    void ClickOk() const {
        QTest::mouseClick(m_dialog->Template().Get<QAbstractButton>(IDOK), Qt::LeftButton);
    }
    QString Cell(int row, int column) const { return m_dialog->Young()->item(row, column)->text(); }
    bool CellMarked(int row, int column) const {
        // A mark shows as a background set on the item; an unmarked cell has no value for that
        // role at all.
        return m_dialog->Young()->item(row, column)->data(Qt::BackgroundRole).isValid();
    }
    bool FieldMarked(int parent) const {
        // A field that was never refused may lack the property; the invalid QVariant then reads as
        // false.
        return m_dialog->ParentField(parent)->property("refused").toBool();
    }

    // The bytes tamrik-cli infer saves for the arguments.
    static QByteArray CliListing(QStringList arguments) {
        // The directory and its file vanish when the function returns, so the bytes are read out
        // before that.
        QTemporaryDir dir;
        const QString file = dir.filePath("cli.txt");
        QProcess cli;
        cli.start(TAMRIK_CLI, QStringList{"infer"} + arguments + QStringList{"-o", file});
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }
    QByteArray SavedListing() const {
        // Goes through CListing::Save rather than comparing lines, so encoding and line ends are
        // compared with the tool's file too.
        QTemporaryDir dir;
        const std::string file = dir.filePath("window.txt").toStdString();
        std::string message;
        int error = 0;
        EXPECT_TRUE(listing.Save(file, message, error)) << message;
        QFile saved(QString::fromStdString(file));
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }

    // The order of these members matters: model is constructed from listing and settings, and the
    // dialog from model and settings. Destruction runs the other way, so the dialog goes first.
    CListing listing;
    CSettings settings{1280, 1024};
    CModel model{listing, settings};
    std::unique_ptr<CParentsCarryDlg> m_dialog;
};

TEST_F(ParentsCarryDialog, OpensWithTheParentsAsTheParentDialogLeftThemAndNoYoung) {
    // Set before Open, since the dialog takes its first texts from the model. Black shows as aa
    // with the other loci open, while parent 1, left untouched, shows a dash at all five.
    model.theParentState.SetParentColour(
        1, model.theColourTable.FindColour("Black", LanguageEnglish), false);
    Open(English());
    EXPECT_EQ(m_dialog->windowTitle(), "What the Parents Carry");
    EXPECT_EQ(m_dialog->ParentField(0)->currentText(), "A- C- E- G- P-");
    EXPECT_EQ(m_dialog->ParentField(1)->currentText(), "aa C- E- G- P-");
    EXPECT_EQ(m_dialog->Young()->rowCount(), 0);
    // The focus in parent 1's field, its text selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), m_dialog->ParentField(0));
    EXPECT_EQ(m_dialog->ParentField(0)->lineEdit()->selectedText(), "A- C- E- G- P-");
    EXPECT_TRUE(m_dialog->Message().isEmpty());
}

TEST_F(ParentsCarryDialog, OkGivesTheListingThatTamrikCliInferSaves) {
    // Each row states the same input twice, for the dialog and for the command line. A null count
    // matches a colour without "=", and "002" is passed on unchanged to show that both sides read
    // leading zeros alike.
    const struct {
        Language output;
        const char* parent1;
        const char* parent2;
        std::vector<Young> young;
        QStringList cli;
    } cases[] = {
        {LanguageEnglish,
         "Golden Agouti",
         "Golden Agouti",
         {{"Black", nullptr}, {"Golden Agouti", "2"}},
         {"Golden Agouti", "Golden Agouti", "Black", "Golden Agouti=2", "--lang", "en"}},
        // Names in either language, a colour named twice, genotypes with open alleles.
        {LanguageGerman,
         "A- c(b)c[h] E- Gg pp",
         "Schwarz",
         {{"Schwarz", "3"}, {"Black", "002"}, {"Topaz", "1"}},
         {"A- c(b)c[h] E- Gg pp", "Schwarz", "Schwarz=3", "Black=002", "Topaz", "--lang", "de"}},
        {LanguageEnglish,
         "Aa CC EE Gg PP",
         "aa CC ee Gg Pp",
         {},
         {"Aa CC EE Gg PP", "aa CC ee Gg Pp", "--lang", "en"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent1);
        // The dialog stays German while the output language changes, so the listing must follow
        // the settings and not the dialog's resource set.
        Open(German(), c.output);
        TypeParent(0, c.parent1);
        TypeParent(1, c.parent2);
        for (const Young& young : c.young) {
            AddYoung(young);
        }
        // OK with the last count's editor still open: its text counts.
        ClickOk();
        ASSERT_EQ(m_dialog->result(), QDialog::Accepted) << m_dialog->Message().toStdString();
        // The dialog does not fill the listing on OK by itself here; the test asks for it. The
        // listing is not cleared between cases, so the comparison also fails if WriteListing
        // appends to an earlier case's lines.
        m_dialog->WriteListing(listing);
        EXPECT_EQ(SavedListing(), CliListing(c.cli));
        // Holds for the last case as well, where no young were entered.
        EXPECT_FALSE(m_dialog->NextYoung().empty());
    }
}

TEST_F(ParentsCarryDialog, BadInputIsRefusedInTheDialogWithTheFieldMarkedAndEverythingKept) {
    // A case expects its mark either on a parent field or on one cell of the young, with -1 for
    // the other. The limits are tried just outside: 0 and 10001 for a single count, and 6000 +
    // 4001 = 10001 for the sum, where the mark belongs on the count of the row that goes over.
    const struct {
        const char* parent1;
        const char* parent2;
        std::vector<Young> young;
        int markedParent; // or -1
        int markedRow;    // with markedColumn, or -1
        int markedColumn;
        const char* message;
    } cases[] = {
        {"", "Black", {}, 0, -1, 0, "Parent 1: enter a colour name or a genotype A C E G P."},
        {"Black", "  ", {}, 1, -1, 0, "Parent 2: enter a colour name or a genotype A C E G P."},
        {"Black",
         "Goldn Agouti",
         {},
         1,
         -1,
         0,
         "Parent 2: no colour is named \"Goldn Agouti\", and it is no genotype A C E G P."},
        {"Aa CC EE Gg PP Spsp(+)",
         "Black",
         {},
         0,
         -1,
         0,
         "Parent 1: white spotting is not worked out; give the loci A C E G P only, without "
         "\"Spsp(+)\"."},
        {"Aa CC EE Gg",
         "Black",
         {},
         0,
         -1,
         0,
         "Parent 1: a genotype has the five loci A C E G P; \"Aa CC EE Gg\" has 4."},
        {"Black",
         "Aa CC Ex Gg PP",
         {},
         1,
         -1,
         0,
         "Parent 2: \"Ex\" is no pair of alleles of locus E."},
        {"undefined colour",
         "Black",
         {},
         0,
         -1,
         0,
         "Parent 1: no fully specified genotype has the colour \"undefined colour\"."},
        {"Black",
         "Black",
         {{"Blak", nullptr}},
         -1,
         0,
         0,
         "Young, row 1: no colour is named \"Blak\"."},
        {"Black",
         "Black",
         {{"Black", "1"}, {"Aa CC EE Gg PP", nullptr}},
         -1,
         1,
         0,
         "Young, row 2: \"Aa CC EE Gg PP\" is a genotype; name the colour of the young."},
        {"Black",
         "Black",
         {{"", nullptr}},
         -1,
         0,
         0,
         "Young, row 1: choose the colour of the young."},
        {"Black",
         "Black",
         {{"Black", "0"}},
         -1,
         0,
         1,
         "Young, row 1: the count is a whole number from 1 to 10000."},
        {"Black",
         "Black",
         {{"Black", "10001"}},
         -1,
         0,
         1,
         "Young, row 1: the count is a whole number from 1 to 10000."},
        {"Black",
         "Black",
         {{"Black", "2x"}},
         -1,
         0,
         1,
         "Young, row 1: the count is a whole number from 1 to 10000."},
        {"Black",
         "Black",
         {{"Black", "6000"}, {"Schwarz", "4001"}},
         -1,
         1,
         1,
         "Young, row 2: at most 10000 young in all."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Open(English());
        TypeParent(0, c.parent1);
        TypeParent(1, c.parent2);
        for (const Young& young : c.young) {
            AddYoung(young);
        }
        ClickOk();
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_NE(m_dialog->result(), QDialog::Accepted);
        EXPECT_EQ(m_dialog->Message().toStdString(), c.message);
        for (int parent = 0; parent < 2; ++parent) {
            // Both fields are checked, so a mark on the wrong parent fails as well as a missing
            // one. With markedParent -1 neither may be marked.
            EXPECT_EQ(FieldMarked(parent), parent == c.markedParent) << parent;
        }
        if (c.markedRow >= 0) {
            EXPECT_TRUE(CellMarked(c.markedRow, c.markedColumn));
            // The refused cell also becomes the current one, so the user lands where the
            // correction is needed.
            EXPECT_EQ(m_dialog->YoungTable()->currentIndex(),
                      m_dialog->Young()->index(c.markedRow, c.markedColumn));
        }
        // Everything typed stays.
        EXPECT_EQ(m_dialog->ParentField(0)->currentText(), c.parent1);
        EXPECT_EQ(m_dialog->ParentField(1)->currentText(), c.parent2);
        ASSERT_EQ(m_dialog->Young()->rowCount(), static_cast<int>(c.young.size()));
        for (std::size_t row = 0; row < c.young.size(); ++row) {
            EXPECT_EQ(Cell(static_cast<int>(row), 0), c.young[row].colour);
            EXPECT_EQ(Cell(static_cast<int>(row), 1),
                      c.young[row].count ? c.young[row].count : "1");
        }
    }
    // Put right, the mark goes at once and OK goes through.
    m_dialog->Young()->item(1, 1)->setText("4000");
    EXPECT_FALSE(CellMarked(1, 1));
    EXPECT_TRUE(m_dialog->Message().isEmpty());
    ClickOk();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
}

TEST_F(ParentsCarryDialog, TheGermanSetRefusesInGerman) {
    Open(German(), LanguageGerman);
    TypeParent(0, "");
    ClickOk();
    EXPECT_EQ(m_dialog->Message(),
              "Elterntier 1: Geben Sie einen Farbnamen oder einen Genotyp A C E G P ein.");
    EXPECT_TRUE(FieldMarked(0));
    // The refused field is edited without pressing OK again; the typing alone must take away both
    // the mark and the message.
    QTest::keyClicks(m_dialog->ParentField(0)->lineEdit(), "Sch");
    EXPECT_FALSE(FieldMarked(0));
    EXPECT_TRUE(m_dialog->Message().isEmpty());
}

TEST_F(ParentsCarryDialog, ImpossibleYoungAreSaidInAMessageBoxNamingThemAndTheDialogStays) {
    // A sentinel: if the refused calculation wrote to or cleared the listing, the line count
    // checked at the end would no longer be 1.
    listing.AddLine("the last listing");
    Open(English());
    TypeParent(0, "Black");
    // Black also means aa, so neither parent has an A to pass on, and Golden Agouti cannot come
    // from this pair.
    TypeParent(1, "aa CC EE GG PP");
    AddYoung({"Golden Agouti", "2"});
    AddYoung({"Black", nullptr});
    // Must exist before the click, because the message box opens and is answered inside ClickOk.
    CModalDriver driver(CModalDriver::Accept);
    ClickOk();
    ASSERT_EQ(driver.m_seen.size(), 1U);
    EXPECT_EQ(driver.m_seen[0].className, "QMessageBox");
    EXPECT_EQ(driver.m_seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(driver.m_seen[0].text, "No pair of genotypes that the parents stand for can give "
                                     "these young:\n\n2 Golden Agouti\n1 Black");
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    // This refusal concerns the young as a whole, so it appears in the box only and the dialog's
    // own message stays empty.
    EXPECT_TRUE(m_dialog->Message().isEmpty());
    ASSERT_EQ(listing.GetLineCount(), 1);
    EXPECT_EQ(m_dialog->Young()->rowCount(), 2);
}

TEST_F(ParentsCarryDialog, RowsComeWithInsertAndTheAddButtonAndGoWithDeleteAndRemove) {
    Open(English());
    QTableView* table = m_dialog->YoungTable();
    // The Insert key has to reach the table itself here; the later one is sent to an open editor.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Insert);
    ASSERT_EQ(m_dialog->Young()->rowCount(), 1);
    // The new row's colour is edited at once, completed as a parent's colour is.
    QTest::keyClicks(QApplication::focusWidget(), "Top");
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Three typed letters are enough: "Top" is completed to "Topaz" in the editor, before anything
    // is committed to the model.
    EXPECT_EQ(editor->currentText(), "Topaz");
    // Insert in the editor adds the next row and keeps what was typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    ASSERT_EQ(m_dialog->Young()->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Topaz");
    EXPECT_EQ(Cell(0, 1), "1");
    QTest::keyClicks(QApplication::focusWidget(), "Black");
    // Row 2's editor still holds "Black" when AddYoung clicks Add, so this also checks that the
    // button commits an open editor before it adds a row.
    AddYoung({"Pearl", "3"});
    ASSERT_EQ(m_dialog->Young()->rowCount(), 3);
    EXPECT_EQ(Cell(1, 0), "Black");

    // Delete outside an editor removes the current row.
    table->setFocus();
    // With Topaz, Black and Pearl in the table, index 1 is Black. Taking the focus to the table
    // has also closed the editor holding Pearl's count, which is why "3" is found after the row
    // moves up.
    table->setCurrentIndex(m_dialog->Young()->index(1, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(m_dialog->Young()->rowCount(), 2);
    EXPECT_EQ(Cell(1, 0), "Pearl");
    EXPECT_EQ(Cell(1, 1), "3");
    // No row is selected anew, so the button acts on the row that became current after the
    // deletion: Pearl goes and Topaz stays.
    QTest::mouseClick(m_dialog->Template().Get<QAbstractButton>(IDC_CARRY_REMOVE), Qt::LeftButton);
    ASSERT_EQ(m_dialog->Young()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "Topaz");
    QTest::mouseClick(m_dialog->Template().Get<QAbstractButton>(IDC_CARRY_REMOVE), Qt::LeftButton);
    // One click more than there are rows: with the table empty, Remove must do nothing.
    QTest::mouseClick(m_dialog->Template().Get<QAbstractButton>(IDC_CARRY_REMOVE), Qt::LeftButton);
    EXPECT_EQ(m_dialog->Young()->rowCount(), 0);
}

TEST_F(ParentsCarryDialog, EveryTextFitsItsControlInBothSetsAtLargerFonts) {
    // Read before the loop, as CApplicationFont changes the application's font for as long as it
    // lives.
    const QFont standard = QApplication::font();
    for (const double points : {standard.pointSizeF(), 16.0}) {
        const CApplicationFont font(points);
        for (const CResourceSet* set : {&German(), &English()}) {
            SCOPED_TRACE(points);
            Open(*set);
            // Gives the table a row with the longest count allowed, five digits.
            AddYoung({"Golden Agouti", "10000"});
            const QFontMetrics metrics(m_dialog->font());
            for (QAbstractButton* button : m_dialog->findChildren<QAbstractButton*>()) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.rect = QRect(QPoint(), button->size());
                // The style's contents rectangle leaves out frame and padding, so the text is
                // measured against the room it really has and not the button's full width.
                const QRect room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                // The "&" only marks the shortcut letter and is not drawn, so it must not count
                // towards the width. text() returns a copy, so the button keeps its own.
                EXPECT_LE(metrics.horizontalAdvance(button->text().remove(u'&')), room.width())
                    << button->text().toStdString();
            }
            for (const QLabel* label : m_dialog->findChildren<QLabel*>()) {
                EXPECT_LE(metrics.horizontalAdvance(label->text().remove(u'&')), label->width())
                    << label->text().toStdString();
                // A label can be wide enough for its text and still run past the dialog's edge, so
                // its position is checked separately.
                EXPECT_TRUE(m_dialog->rect().contains(label->geometry()));
            }
            // The headings and a count of five digits show whole.
            const QHeaderView* header = m_dialog->YoungTable()->horizontalHeader();
            const QString count = m_dialog->Young()->horizontalHeaderItem(1)->text();
            EXPECT_LE(metrics.horizontalAdvance(count), header->sectionSize(1));
            EXPECT_LE(metrics.horizontalAdvance("10000"), header->sectionSize(1));
            // Column 0 is measured with a long colour name, not with its heading or the colour
            // entered above.
            EXPECT_GE(header->sectionSize(0),
                      metrics.horizontalAdvance("Light Colourpoint Agouti"));
        }
    }
}

} // namespace
