#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

// Answers every modal window that opens while it lives, as a user would: records what it
// was (its class, caption, and a message box's text, icon and buttons) and hands it to the
// answer, which accepts or rejects it.
class CModalDriver : public QObject {
public:
    struct Seen {
        std::string className;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };
    using Answer = std::function<void(QDialog& modal, const Seen& seen)>;

    explicit CModalDriver(Answer answer) : m_answer(std::move(answer)) {
        connect(&m_timer, &QTimer::timeout, this, &CModalDriver::Poll);
        m_timer.start(5);
    }

    static void Accept(QDialog& modal, const Seen&) { modal.accept(); }
    static void Reject(QDialog& modal, const Seen&) { modal.reject(); }

    std::vector<std::string> Classes() const {
        std::vector<std::string> classes;
        for (const Seen& seen : m_seen) {
            classes.push_back(seen.className);
        }
        return classes;
    }

    std::vector<Seen> m_seen;

private:
    void Poll() {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || modal == m_last || !modal->isVisible()) {
            return;
        }
        m_last = modal;
        Seen seen{modal->metaObject()->className(), modal->windowTitle(), {}, {}, {}};
        if (const auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            for (const QAbstractButton* button : box->buttons()) {
                seen.buttons.append(button->text());
            }
        }
        m_seen.push_back(seen);
        m_answer(*modal, seen);
    }

    Answer m_answer;
    QTimer m_timer;
    QPointer<QDialog> m_last;
};
