#pragma once

class QWidget;

namespace velatrix {

// Qt hands the window manager the application's name for a window whose title is empty. Call
// once the window exists and before it is mapped, so that the taskbar shows the empty title too.
// Only X11 can be told; elsewhere the toolkit's name stays.
void KeepEmptyTitleEmpty(QWidget& window);

}  // namespace velatrix
