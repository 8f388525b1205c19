/*
 * Takes the pedigree paper from its dialog through export and printing to a finished PDF, which is
 * read back with the outside programs pdftotext and pdfinfo. The dialog tests build a CPaperDialog
 * on a register directly; the command tests open a colony window, call Execute and let a
 * CModalDriver answer the dialogs that come up meanwhile. Settings and written files go to
 * temporary directories of the fixture, so what one test stores is not there for the next.
 */
#include "../app/modaldriver.h"
#include "colonyview/colonywindow.h"
#include "colonyview/detailpane.h"
#include "colonyview/papercommands.h"
#include "colonyview/paperdialog.h"
#include "colonyview/paperstrings.h"
#include "colonyview/pedigreepicture.h"
#include "colonyviewfixture.h"
#include "dialogs/messagebox.h"
#include "paper/paperexport.h"
#include "settings/breederdetails.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
class PaperWindowTest : public ColonyViewFixture {
protected:
    void SetUp() override {
        // QSettings::setPath acts for the whole process, but just on QSettings objects built after
        // the call, so it has to come before any test opens a window or a dialog. Breeder's
        // details stored by a test then land in the temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scopes.path());
        settings.m_installed = 1;
    }
    // The unique_ptr owns the window, so deletion on close is switched off; otherwise closing
    // would delete it a second time. The wait of up to 10 s lets the first computation finish. It
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CColonyWindow> Window() {
        auto window = std::make_unique<CColonyWindow>(context, Read(kFamily), QString(),
                                                      CColonyWindow::DefaultCompute(context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Worker().IsBusy(); }, 10000));
        return window;
    }
    static QString PdfText(const QString& path) {
        QProcess pdftotext;
        // The "-" sends the text to standard output instead of a file beside the PDF. Without
        // pdftotext on the path the wait fails and the text comes back empty.
        pdftotext.start("pdftotext", {path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QTemporaryDir scopes;
    QTemporaryDir folder;
};

TEST_F(PaperWindowTest, DialogOffersTheRegistersOwnColumnsWithNameTicked) {
    const CRegister colony = Read(kFamily);
    CPaperDialog dialog(resources, colony, CPedigreePaper::DefaultColumns(colony), "Gerda",
                        {"Weg 1"});
    ASSERT_EQ(dialog.Columns().count(), 1); // "name"; the register's own columns are shown anyway
    EXPECT_EQ(dialog.Columns().item(0)->text(), "name");
    // The answer is 5 although "name" stands in row 0 of the list, so GetColumns does not give
    // list rows.
    EXPECT_EQ(dialog.GetColumns(), std::vector<int>{5});
    dialog.Columns().item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.GetColumns().empty());
    EXPECT_EQ(dialog.GetGenerations(), 3);
    // The button group's ids are the numbers of generations: button(4) is the choice of 4, not the
    // fifth button.
    dialog.Generations().button(4)->click();
    EXPECT_EQ(dialog.GetGenerations(), 4);
    EXPECT_EQ(dialog.GetName(), "Gerda");
    // One line was given, yet the dialog answers with its fixed number of lines.
    EXPECT_EQ(dialog.GetAddress().size(), CBreederDetails::kAddressLines);
    EXPECT_EQ(dialog.GetAddress().first(), "Weg 1");
}

// A register of the register's own columns alone leaves the list empty, and still as high as
// six rows (a negative height made Qt warn).
TEST_F(PaperWindowTest, DialogOfARegisterWithoutColumnsOfItsOwnKeepsItsListsHeight) {
    const CRegister colony = Read("id,sex,colour,sire,dam\nA,m,Black,,\n");
    const CPaperDialog dialog(resources, colony, {}, "", {});
    EXPECT_EQ(dialog.Columns().count(), 0);
    // In whole numbers, greater than 6 * height - 1 means at least 6 * height.
    EXPECT_GT(dialog.Columns().maximumHeight(), 6 * dialog.Columns().fontMetrics().height() - 1);
}

// As a user does it: the animal selected, the dialog filled in, the file named; the breeder's
// details are kept for the next paper.
TEST_F(PaperWindowTest, ExportWritesThePaperOfTheSelectedAnimal) {
    const auto window = Window();
    // Rows are counted in the model, but the table shows the sorting proxy, so the index must be
    // mapped before it is made current. Row 2 is Y1, as the title checked below says.
    window->Table().setCurrentIndex(window->Proxy().mapFromSource(window->Model().index(2, 0)));
    const QString path = folder.filePath("y1.pdf");
    CModalDriver driver([&](QDialog& modal, const CModalDriver::Seen&) {
        if (auto* paper = qobject_cast<CPaperDialog*>(&modal)) {
            paper->Name().setText("Gerda Sandmann");
            paper->AddressLine(1).setText("Sandhausen");
            paper->Generations().button(4)->click();
            paper->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            files->selectFile(path);
            // QFileDialog::accept is protected and looks at the name itself. The qualified call
            // passes it by and just ends the dialog as accepted, with the path selected before.
            files->QDialog::accept();
        } else {
            // A dialog not expected here is closed, so that Execute returns and the list of
            // classes below shows the difference.
            modal.reject();
        }
    });
    ASSERT_TRUE(window->Execute(ID_COLONY_EXPORT_PEDIGREE));
    EXPECT_EQ(driver.Classes(), (std::vector<std::string>{"CPaperDialog", "QFileDialog"}));
    const QString text = PdfText(path);
    // "Ururgroßeltern" are the fourth generation back, after parents, grandparents and
    // great-grandparents, so the word proves that the click on button 4 reached the paper.
    for (const char* shown : {"Ahnentafel von Y1", "Gerda Sandmann", "Sandhausen", "Sire", "Dam",
                              "Golden Agouti", "Ururgroßeltern"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    }
    CMessageBox sink(nullptr);
    // Read by a fresh object, so the lines come from the stored settings. Address lines left empty
    // are not among them.
    EXPECT_EQ(CBreederDetails(sink).Lines(), (QStringList{"Gerda Sandmann", "Sandhausen"}));
}

// The preview and the printer draw the paper on the printer's own page.
TEST_F(PaperWindowTest, PrintsOnThePrintersPage) {
    const CRegister colony = Read(kFamily);
    const CColonyInference inference(space, colours, colony.GetPedigree());
    const CPedigreePaper paper(colony, inference, colours, LanguageEnglish, 3, 3, {});
    const QString path = folder.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    CPaperCommands::PrintTo(printer, {paper,
                                      CPaperTexts::Load(resources),
                                      {"Gerda"},
                                      QDate(2027, 1, 4),
                                      QPageSize(QPageSize::Letter)});
    const QString text = PdfText(path);
    // The title and the day-first date stay German although the paper was given LanguageEnglish.
    for (const char* shown : {"Ahnentafel von Y2", "Gerda", "Erstellt am 04.01.2027", "Sire"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    }
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    // Letter is 8.5 by 11 inches, at 72 points to the inch 612 by 792. An A4 page set by the paper
    // itself would show here.
    EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("612 x 792 pts (letter)"));
}

TEST_F(PaperWindowTest, WithoutASelectedAnimalItSaysSoAndWritesNothing) {
    const auto window = Window();
    // clearSelection leaves the current index as it was, so that is reset as well.
    window->Table().clearSelection();
    window->Table().setCurrentIndex({});
    CModalDriver driver(CModalDriver::Accept);
    ASSERT_TRUE(window->Execute(ID_COLONY_PRINT_PEDIGREE));
    // One dialog and no more: the message came, and no paper or printer dialog followed it.
    // Execute still answers true.
    ASSERT_EQ(driver.m_seen.size(), 1u);
    EXPECT_EQ(driver.m_seen[0].text, QString::fromStdString(resources.String(IDS_PAPER_SELECT)));
}

TEST_F(PaperWindowTest, PedigreePictureOffersThePaperInItsContextMenu) {
    const auto window = Window();
    const CPedigreePicture& picture = window->Detail().Pedigree();
    // With this policy Qt builds the menu from the widget's own actions, so checking actions()
    // checks the menu without opening it.
    EXPECT_EQ(picture.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : picture.actions()) {
        texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"Ahnentafel &drucken...\tStrg+P", "Ahnentafel &exportieren..."}));
}
} // namespace
