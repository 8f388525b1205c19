#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

inline void Press(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

inline const CModalScript::Step kEnter = [](QWidget& window) { Press(window, Qt::Key_Return); };
