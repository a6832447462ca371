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
// ellipse × ellipse pixels. A corner pixel belongs to the shape when its centre lies inside the
// corner's ellipse. The ellipse is limited to the rectangle; below 2 the corners stay square.
std::vector<RowSpan> RoundRectRows(int width, int height, int ellipse);

// One edge of a window; the values are bits, as Qt's edges are.
enum class Edge : std::uint8_t { kTop = 1, kLeft = 2, kRight = 4, kBottom = 8 };

// A set of a window's edges: one edge, the two that meet at a corner, or none.
class Edges {
 public:
  constexpr Edges() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): one edge is a set of edges.
  constexpr Edges(Edge edge) : bits_(static_cast<std::uint8_t>(edge)) {}

  constexpr Edges& operator|=(Edges other) {
    bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
    return *this;
  }
  [[nodiscard]] constexpr bool Has(Edge edge) const {
    return (bits_ & static_cast<std::uint8_t>(edge)) != 0;
  }
  [[nodiscard]] constexpr bool IsEmpty() const { return bits_ == 0; }
  // One bit for each edge in the set, the edge's value.
  [[nodiscard]] constexpr std::uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(Edges, Edges) = default;

 private:
  std::uint8_t bits_ = 0;
};

constexpr Edges operator|(Edges a, Edges b) {
  return a |= b;
}

// The two edges that meet at a corner.
constexpr Edges operator|(Edge a, Edge b) {
  return Edges(a) | b;
}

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

// Where a window that was at `start` is while `edges` follow the mouse by (dx, dy): the opposite
// edges stay where they are, and the size stays between `minimum` and `maximum` whichever edge is
// dragged.
ScreenRect ResizedGeometry(const ScreenRect& start, Edges edges, int dx, int dy, WindowSize minimum,
                           WindowSize maximum);

// Where something `length` long starts when it is centred in an area.
int CentredStart(int areaStart, int areaLength, int length);

// The edges a press at (x, y) resizes a window at `window` by, empty where it resizes nothing.
// The first matching rule wins and every bound is included: the bottom-right corner reaches
// further in than the other edges, and no press resizes by the top and right edges together.
Edges EdgesAt(int x, int y, const ScreenRect& window);

// The areas of a width × height window, in its own coordinates, where EdgesAt finds edges:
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
