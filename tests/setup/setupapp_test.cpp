#include "setup/setupapp.h"

#include "resources/resourceset.h"
#include "settings/settings.h"
#include "setup/setupdlg.h"
#include "setupfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {
// Answers each modal window of a run with the next step, as a user at the keyboard would.
class CModalScript {
public:
    using Step = std::function<void(QWidget&)>;

    explicit CModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
        m_clock.start();
    }

    bool Finished() const { return m_next == m_steps.size(); }

    // The message boxes answered, with their icons.
    std::vector<std::pair<std::string, QMessageBox::Icon>> m_boxes;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && m_clock.elapsed() > 20000) {
            // A window that ignores its keys would otherwise hang the run.
            ADD_FAILURE() << "still open: " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        if (modal == nullptr || modal == m_last || !modal->isVisible() || Finished()) {
            return;
        }
        m_last = modal;
        if (const auto* box = qobject_cast<QMessageBox*>(modal)) {
            EXPECT_EQ(box->windowTitle(), "Velmora");
            m_boxes.emplace_back(box->text().toStdString(), box->icon());
        }
        m_steps[m_next++](*modal);
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QPointer<QWidget> m_last;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

void Press(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

// Types over the proposed directory, then picks the language with the Up key if asked.
CModalScript::Step Choose(const QString& directory, bool german) {
    return [directory, german](QWidget& dialog) {
        QWidget* edit = dialog.focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
        QTest::keyClicks(edit, directory);
        if (german) {
            Press(dialog, Qt::Key_Tab);
            Press(dialog, Qt::Key_Up);
        }
        Press(dialog, Qt::Key_Return);
    };
}

const CModalScript::Step kEnter = [](QWidget& window) { Press(window, Qt::Key_Return); };

using SetupAppTest = SetupFixture;

TEST_F(SetupAppTest, DialogOpensOnTheProposedDirectoryWithEnglishSelectedAndTabReachesTheList) {
    CModalScript script({[](QWidget& window) {
        auto& dialog = dynamic_cast<CSetupDlg&>(window);
        EXPECT_EQ(dialog.windowTitle(), "Setup - Velmora");
        // Premultiplied, so that the colour of transparent pixels does not count.
        const QImage icon = QImage(CResourceSet::BuiltIn().IconPath(128))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(dialog.windowIcon()
                      .pixmap(icon.size())
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  icon);

        auto* directory = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(directory, nullptr);
        EXPECT_EQ(directory->text(), "/opt/Tamrik");
        EXPECT_EQ(directory->selectedText(), "/opt/Tamrik");
        auto* language = dialog.Template().Get<QComboBox>(CSetupDlg::kLanguage);
        EXPECT_EQ(language->currentText(), "English");
        EXPECT_EQ(language->count(), 2);
        EXPECT_EQ(language->itemText(0), "Deutsch");

        // Both languages side by side, every control inside the dialog.
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
            EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->text().toStdString();
        }
        EXPECT_TRUE(texts.contains("Bitte wählen Sie eine Sprache."));
        EXPECT_TRUE(texts.contains("Select a language, please."));
        EXPECT_TRUE(dialog.rect().contains(dialog.Template().Get<QPushButton>(2)->geometry()));

        Press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), language);
        Press(dialog, Qt::Key_Escape);
    }});
    EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 0);
    EXPECT_TRUE(script.Finished());
    // Cancelled: nothing installed, nothing recorded.
    EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
    EXPECT_EQ(Files(Target("")), QStringList());
}

TEST_F(SetupAppTest, KeyboardInstallationEndsWithThePlainSuccessBoxAndStatusZero) {
    const std::pair<bool, QStringList> cases[] = {
        {false, {"Help.txt", "Tamrik", "Uninstall.txt", "VlmLocal.rcc"}},
        {true, {"Help.txt", "Tamrik", "Uninstall.txt"}},
    };
    for (const auto& [german, files] : cases) {
        SCOPED_TRACE(german ? "Deutsch" : "English");
        const QString directory = Target(german ? "Deutsch" : "English");
        CModalScript script({Choose(directory, german), kEnter});
        EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.m_boxes, (std::vector<std::pair<std::string, QMessageBox::Icon>>{
                                      {"Velmora\t\nsuccessfully installed in directory:\t\n\n" +
                                           directory.toStdString() + "\t",
                                       QMessageBox::NoIcon}}));
        EXPECT_EQ(Files(directory), files);
        EXPECT_EQ(RecordedDirectory(), directory.toStdString());
    }
}

TEST_F(SetupAppTest, ExistingDirectoryShowsBothErrorBoxesAndEndsWithStatusOne) {
    ASSERT_TRUE(QDir().mkpath(Target("Tamrik")));
    CModalScript script({Choose(Target("Tamrik"), false), kEnter, kEnter});
    EXPECT_EQ(CSetupApp(SourceFolder()).InitInstance(), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.m_boxes,
              (std::vector<std::pair<std::string, QMessageBox::Icon>>{
                  {"Could not create directory\t\n     " + Target("Tamrik").toStdString() +
                       "\t\n\nDirectory already exists.",
                   QMessageBox::Critical},
                  {"Setup failed!\t", QMessageBox::Critical}}));
    EXPECT_FALSE(QFileInfo::exists(SystemRoot()));
}
} // namespace
