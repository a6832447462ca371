#pragma once

class QWebEngineView;
class QWidget;

namespace velatrix {

// Ctrl+plus (or Ctrl+=), Ctrl+minus and Ctrl+0 zoom the page of `view` in, out and back to its
// own size while `window` is active, as in browsers; Ctrl+wheel stays the engine's.
void AddZoomKeys(QWidget* window, QWebEngineView* view);

}  // namespace velatrix
