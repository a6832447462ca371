#pragma once

class QRegion;
class QWidget;

namespace velatrix {

// What the toolkit cannot tell X11 or learn from it.

// Qt hands the window manager the application's name for a window whose title is empty. Call
// once the window exists and before it is mapped, so that the taskbar shows the empty title too.
// Only X11 can be told; elsewhere the toolkit's name stays.
void KeepEmptyTitleEmpty(QWidget& window);

// Cuts the window's shape from a region in device pixels, finer than the toolkit's own mask can be
// where the screen scales (its region is in the toolkit's pixels). False off X11 and before the
// native window exists.
bool SetDevicePixelShape(QWidget& window, const QRegion& deviceRegion);

// Whether a compositing manager runs on the X11 screen, which shows the transparent pixels of a
// window as such; false off X11.
bool CompositingManagerRuns();

}  // namespace velatrix
