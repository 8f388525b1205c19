#pragma once

#include "docview/tamrikdoc.h"
#include "docview/tamrikview.h"
#include "genetics/model.h"
#include "report/listing.h"
#include "resources/resourceset.h"
#include "settings/messagesink.h"
#include "settings/settings.h"

#include <QMainWindow>

#include <string>

// The listing's document and its view in a main window titled after the document, as the
// picture programs show them; their messages go to standard error. The settings are the
// caller's, set as the picture wants them before the model is made from them.
struct CPictureWindow {
    class CStderrSink : public CMessageSink {
    public:
        void Show(const std::string& text, int style) override;
    };

    CPictureWindow(CSettings& settings, CResourceSet resourceSet);

    CListing listing;
    CModel model;
    const CResourceSet resources;
    CStderrSink messages;
    QMainWindow window;
    CTamrikDoc document;
    // The window's child until a pane of its own takes it in.
    CTamrikView* const view;
};
