#include "core/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace velatrix {
namespace {

// How many pixels of row `row` (counted from the top or bottom edge) a corner ellipse cuts off.
int CornerInset(int row, int ellipse) {
  const double radius = ellipse / 2.0;
  const double dy = (radius - (row + 0.5)) / radius;
  const double halfChord = radius * std::sqrt(std::max(0.0, 1.0 - dy * dy));
  // The first pixel whose centre lies at or beyond the ellipse's left boundary.
  return static_cast<int>(std::ceil(radius - halfChord - 0.5));
}

}  // namespace

std::vector<RowSpan> RoundRectRows(int width, int height, int ellipse) {
  std::vector<RowSpan> rows;
  if (width <= 0 || height <= 0) {
    return rows;
  }
  ellipse = std::min({ellipse, width, height});
  rows.reserve(static_cast<std::size_t>(height));
  const int cornerRows = ellipse < 2 ? 0 : ellipse / 2;
  for (int y = 0; y < height; ++y) {
    const int fromEdge = std::min(y, height - 1 - y);
    const int inset = fromEdge < cornerRows ? CornerInset(fromEdge, ellipse) : 0;
    rows.push_back(RowSpan{y, inset, width - inset});
  }
  return rows;
}

namespace {

// How far the resizing areas reach in from the window's edges; every bound is included.
constexpr int kNearEdge = 5;
constexpr int kNearBottomRight = 10;
// The top-left corner reaches one row further down than the top edge.
constexpr int kTopLeftDepth = kNearEdge + 1;

}  // namespace

Edges EdgesAt(int x, int y, const ScreenRect& window) {
  const int left = window.left;
  const int top = window.top;
  const int right = window.left + window.width;
  const int bottom = window.top + window.height;
  if (x >= right - kNearBottomRight && y >= bottom - kNearBottomRight) {
    return Edge::kBottom | Edge::kRight;
  }
  if (x <= left + kNearEdge && y <= top + kTopLeftDepth) {
    return Edge::kTop | Edge::kLeft;
  }
  if (x <= left + kNearEdge && y >= bottom - kNearEdge) {
    return Edge::kBottom | Edge::kLeft;
  }
  if (x >= right - kNearEdge) {
    return Edge::kRight;
  }
  if (y >= bottom - kNearEdge) {
    return Edge::kBottom;
  }
  if (x <= left + kNearEdge) {
    return Edge::kLeft;
  }
  if (y <= top + kNearEdge) {
    return Edge::kTop;
  }
  return {};
}

std::array<ScreenRect, 5> EdgeBands(int width, int height) {
  // The bounds in front of the window's start are included, those behind its end are not.
  constexpr int kFromStart = kNearEdge + 1;
  return {
      {{0, 0, kFromStart, height},
       {0, 0, width, kFromStart},
       {width - kNearEdge, 0, kNearEdge, height},
       {0, height - kNearEdge, width, kNearEdge},
       {width - kNearBottomRight, height - kNearBottomRight, kNearBottomRight, kNearBottomRight}}};
}

WindowSize FitWindowSize(WindowSize requested, WindowSize minimum, WindowSize available) {
  return {std::clamp(requested.width, minimum.width, std::max(minimum.width, available.width)),
          std::clamp(requested.height, minimum.height, std::max(minimum.height, available.height))};
}

namespace {

struct Span {
  int start = 0;
  int length = 0;
};

// One axis of a drag: the span's start edge, its end edge or neither follows the mouse.
enum class Follows : std::uint8_t { kNeither, kStart, kEnd };

Span DragSpan(Span span, Follows follows, int delta, int minimum, int maximum) {
  const auto bounded = [&](int length) {
    return std::clamp(length, minimum, std::max(minimum, maximum));
  };
  switch (follows) {
    case Follows::kStart: {
      const int length = bounded(span.length - delta);
      return {span.start + span.length - length, length};
    }
    case Follows::kEnd: return {span.start, bounded(span.length + delta)};
    case Follows::kNeither: break;
  }
  return span;
}

// Which end of a span follows the mouse when `edges` are dragged: `start` is the left or top edge.
Follows FollowingEnd(Edges edges, Edge start, Edge end) {
  if (edges.Has(start)) {
    return Follows::kStart;
  }
  return edges.Has(end) ? Follows::kEnd : Follows::kNeither;
}

}  // namespace

ScreenRect ResizedGeometry(const ScreenRect& start, Edges edges, int dx, int dy, WindowSize minimum,
                           WindowSize maximum) {
  const Span horizontal =
      DragSpan({start.left, start.width}, FollowingEnd(edges, Edge::kLeft, Edge::kRight), dx,
               minimum.width, maximum.width);
  const Span vertical =
      DragSpan({start.top, start.height}, FollowingEnd(edges, Edge::kTop, Edge::kBottom), dy,
               minimum.height, maximum.height);
  return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

bool HasFreeFrame(WindowPlacement placement) {
  return !placement.maximized && !placement.fullScreen;
}

int CentredStart(int areaStart, int areaLength, int length) {
  return areaStart + (areaLength - length) / 2;
}

int CentredLeft(int boxWidth, int buttonWidth) {
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int>(std::lrint((boxWidth - buttonWidth) / 2.0));
}

}  // namespace velatrix
