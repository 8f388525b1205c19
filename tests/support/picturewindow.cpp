/*
 * Builds the document and view around one shared listing, model and window, and prints their
 * messages to standard error.
 */
#include "picturewindow.h"

#include <cstdio>
#include <utility>

void CPictureWindow::CStderrSink::Show(const std::string& text, int) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Members are initialised in the header's order, so the window exists before the document receives
// its address.
CPictureWindow::CPictureWindow(CSettings& settings, CResourceSet resourceSet)
    : model(listing, settings), resources(std::move(resourceSet)),
      document(listing, model, settings, resources, messages, &window),
      view(new CTamrikView(document, listing, model, settings, resources, messages, &window)) {
    window.setWindowTitle(document.GetWindowTitle());
}
