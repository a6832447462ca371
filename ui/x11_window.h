#pragma once

#include <QtCore/qnamespace.h>

class QPoint;
class QRegion;
class QWidget;

namespace velatrix {

// What the toolkit cannot tell X11 or learn from it.

// Qt hands the window manager the application's name for a window whose title is empty. Call
// once the window exists and before it is mapped, so that the taskbar shows the empty title too.
// Only X11 can be told; elsewhere the toolkit's name stays.
void KeepEmptyTitleEmpty(QWidget& window);

// Keeps a window that belongs to another off the taskbar: window managers that list transient
// windows there (fluxbox, icewm) would give it an entry of its own. Call once the window exists and
// before it is mapped; the toolkit keeps the state as it maps the window. Does nothing off X11.
void KeepOffTaskbar(QWidget& window);

// Cuts the window's shape from a region in device pixels, finer than the toolkit's own mask can be
// where the screen scales (its region is in the toolkit's pixels). False off X11 and before the
// native window exists.
bool SetDevicePixelShape(QWidget& window, const QRegion& deviceRegion);

// Holds a top-level window between its minimum and maximum size whoever resizes it. A window
// manager keeps to the sizes the toolkit hands it; without one, or past it, any X client may resize
// the window, and the toolkit would follow to any size, with a backing store that grows with the
// area. Such a size is answered by sizing the window back before the toolkit hears of it. Does
// nothing off X11.
void HoldSizeLimits(QWidget& window);

// Asks the window manager to move the window with the mouse (no edges) or to resize it by the
// given edges, from where its left button was pressed: the window catches up with a mouse that has
// gone some way since. False where no window manager can, and off X11.
bool StartWindowManagerDrag(const QWidget& window, QPoint globalPress, Qt::Edges edges);

// Ends a move or resize of the window that the window manager was asked for and may not have
// begun yet. A release that reaches the window came before the manager took the mouse: the manager
// would wait for a release that never comes, holding the mouse and the keyboard until the next
// click or key. Does nothing off X11, or where nothing runs.
void CancelWindowManagerDrag(const QWidget& window);

// Whether something else sizes a window to the screen and back when it is maximized or made full
// screen: a window manager on X11, the compositor on Wayland. False on X11 without a window
// manager.
bool WindowManagerRuns();

// Whether a compositing manager runs on the X11 screen, which shows the transparent pixels of a
// window as such; false off X11.
bool CompositingManagerRuns();

}  // namespace velatrix
