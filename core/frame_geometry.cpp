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

EdgeZone EdgeHitTest(std::int16_t x, std::int16_t y, const ScreenRect& window) {
  const int left = window.left;
  const int top = window.top;
  const int right = window.left + window.width;
  const int bottom = window.top + window.height;
  if (x >= right - 10 && y >= bottom - 10) {
    return EdgeZone::kBottomRight;
  }
  if (x <= left + 5 && y <= top + 6) {
    return EdgeZone::kTopLeft;
  }
  if (x <= left + 5 && y >= bottom - 5) {
    return EdgeZone::kBottomLeft;
  }
  if (x >= right - 5) {
    return EdgeZone::kRight;
  }
  if (y >= bottom - 5) {
    return EdgeZone::kBottom;
  }
  if (x <= left + 5) {
    return EdgeZone::kLeft;
  }
  if (y <= top + 5) {
    return EdgeZone::kTop;
  }
  return EdgeZone::kNone;
}

WindowSize FitWindowSize(WindowSize requested, WindowSize minimum, WindowSize available) {
  return {std::clamp(requested.width, minimum.width, std::max(minimum.width, available.width)),
          std::clamp(requested.height, minimum.height, std::max(minimum.height, available.height))};
}

int CentredStart(int areaStart, int areaLength, int length) {
  return areaStart + (areaLength - length) / 2;
}

int CentredLeft(int boxWidth, int buttonWidth) {
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int>(std::lrint((boxWidth - buttonWidth) / 2.0));
}

}  // namespace velatrix
