#pragma once

#include "docview/tamrikdoc.h"
#include "docview/tamrikview.h"
#include "genetics/model.h"
#include "report/listing.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Keeps every message instead of showing it.
class CCapturedMessages : public CMessageSink {
public:
    struct Message {
        std::string text;
        int style;
    };
    void Show(const std::string& text, int style) override { shown.push_back({text, style}); }
    std::vector<Message> shown;
};

// While it lives, runs action on every modal window that opens (a dialog that the code under
// test runs with exec), then closes the window if the action left it open.
class CModalDriver {
public:
    explicit CModalDriver(std::function<void(QWidget&)> action) : m_action(std::move(action)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* const modal = QApplication::activeModalWidget();
            // Acts once the dialog is up and has the focus, as a user would.
            if (modal == nullptr || modal == m_last || !modal->isActiveWindow()) {
                return;
            }
            m_last = modal;
            ++seen;
            m_action(*modal);
            if (QApplication::activeModalWidget() == modal) {
                modal->close();
            }
        });
        m_timer.start(10);
    }
    int seen = 0;

private:
    std::function<void(QWidget&)> m_action;
    QWidget* m_last = nullptr;
    QTimer m_timer;
};

// The program's objects in their order, a main window, its document and its view.
class DocViewFixture : public ::testing::Test {
protected:
    DocViewFixture()
        : settings(800, 600), model(listing, settings), resources(CResourceSet::BuiltIn()),
          document(listing, model, settings, resources, messages, &window),
          view(document, listing, model, settings, resources, messages, &window) {
        window.resize(640, 480);
        view.resize(640, 480);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Lines "prefix 0", "prefix 1", ... each padded to width characters.
    void FillListing(int count, int width = 20, const std::string& prefix = "Line") {
        listing.Clear();
        for (int i = 0; i < count; ++i) {
            std::string line = prefix + " " + std::to_string(i);
            line.resize(static_cast<std::size_t>(std::max<int>(width, int(line.size()))), '.');
            listing.AddLine(line);
        }
        view.OnUpdate(false);
    }

    QTemporaryDir folder;
    CListing listing;
    CSettings settings;
    CModel model;
    CResourceSet resources;
    CCapturedMessages messages;
    QWidget window;
    CTamrikDoc document;
    CTamrikView view;
};
