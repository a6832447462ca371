#pragma once

class QWidget;

namespace velatrix {

// What the toolkit cannot tell X11 or learn from it.

// Qt hands the window manager the application's name for a window whose title is empty. Call
// once the window exists and before it is mapped, so that the taskbar shows the empty title too.
// Only X11 can be told; elsewhere the toolkit's name stays.
void KeepEmptyTitleEmpty(QWidget& window);

// Whether a compositing manager runs on the X11 screen, which shows the transparent pixels of a
// window as such; false off X11.
bool CompositingManagerRuns();

}  // namespace velatrix
