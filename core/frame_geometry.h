#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velatrix {

// One row of a region: pixels [left, right) of row y.
struct RowSpan {
  int y = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows of a width × height rectangle at the origin whose corners are cut by ellipses of
// ellipse × ellipse pixels, the shape Windows gives CreateRoundRectRgn(0, 0, width + 1,
// height + 1, ellipse, ellipse). A corner pixel belongs to the shape when its centre lies inside
// the corner's ellipse. The ellipse is limited to the rectangle; below 2 the corners stay square.
std::vector<RowSpan> RoundRectRows(int width, int height, int ellipse);

// Where on a window's edge the cursor is; the values are Windows' hit-test codes.
enum class EdgeZone : std::uint8_t {
  kNone = 0,  // the toolkit's own hit-testing applies
  kLeft = 10,
  kRight = 11,
  kTop = 12,
  kTopLeft = 13,
  kBottom = 15,
  kBottomLeft = 16,
  kBottomRight = 17,
};

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size a window gets for the one asked for: never below `minimum`, where its title bar's
// logo, title and buttons stay usable, and never beyond the screen's `available` area, since the
// memory a window takes grows with its area.
WindowSize FitWindowSize(WindowSize requested, WindowSize minimum, WindowSize available);

// Where a window that was at `start` is while the edges of `zone` follow the mouse by (dx, dy):
// the opposite edges stay where they are, and the size stays between `minimum` and `maximum`
// whichever edge is dragged.
ScreenRect DraggedEdges(const ScreenRect& start, EdgeZone zone, int dx, int dy, WindowSize minimum,
                        WindowSize maximum);

// Where something `length` long starts when it is centred in an area.
int CentredStart(int areaStart, int areaLength, int length);

// The edge zone under the cursor (x, y), screen coordinates as the signed 16-bit values a
// hit-test message carries, for a window at `window`. The first matching rule wins and every
// bound is included: there is no top-right corner answer.
EdgeZone EdgeHitTest(std::int16_t x, std::int16_t y, const ScreenRect& window);

// The areas of a width × height window, in its own coordinates, where EdgeHitTest finds a zone:
// bands along the left, top, right and bottom edges and the larger bottom-right corner. Whatever
// the window holds there, a press resizes it.
std::array<ScreenRect, 5> EdgeBands(int width, int height);

// Where the window system has put a window.
struct WindowPlacement {
  bool maximized = false;
  bool fullScreen = false;
};

// Whether a window's frame keeps its rounded corners and its resize bands. A window the window
// system holds to the screen's edges (maximized or full screen) has neither: rounded corners would
// show what lies behind at the screen's corners, and its edges are the window system's to move.
bool HasFreeFrame(WindowPlacement placement);

// The left edge that centres a button in a box: half the box's width less half the button's,
// rounded to a whole number with halves going to the even neighbour.
int CentredLeft(int boxWidth, int buttonWidth);

}  // namespace velatrix
