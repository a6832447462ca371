#include "core/frame_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace velatrix {
namespace {

bool Contains(const std::vector<RowSpan>& rows, int x, int y) {
  for (const RowSpan& row : rows) {
    if (row.y == y) {
      return x >= row.left && x < row.right;
    }
  }
  return false;
}

TEST(RoundRectRows, CutsTheFourCornersAlike) {
  const int width = 40;
  const int height = 30;
  const auto rows = RoundRectRows(width, height, 15);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(height));
  for (const RowSpan& row : rows) {
    // Symmetric left to right and top to bottom.
    EXPECT_EQ(row.left, width - row.right) << row.y;
    EXPECT_EQ(row.left, rows[static_cast<std::size_t>(height - 1 - row.y)].left) << row.y;
  }
  EXPECT_FALSE(Contains(rows, 0, 0));
  EXPECT_FALSE(Contains(rows, width - 1, height - 1));
  EXPECT_FALSE(Contains(rows, 1, 1));
  EXPECT_TRUE(Contains(rows, 7, 0));
  EXPECT_TRUE(Contains(rows, 0, 7));
  EXPECT_TRUE(Contains(rows, 3, 3));
  // Rows beyond the corners span the whole width.
  for (int y = 8; y < height - 8; ++y) {
    EXPECT_EQ(rows[static_cast<std::size_t>(y)], (RowSpan{y, 0, width})) << y;
  }
  // The inset shrinks from the edge inwards.
  for (int y = 1; y < 8; ++y) {
    EXPECT_LE(rows[static_cast<std::size_t>(y)].left, rows[static_cast<std::size_t>(y - 1)].left);
  }
}

TEST(RoundRectRows, LimitsTheEllipseToTheRectangle) {
  EXPECT_TRUE(RoundRectRows(0, 10, 15).empty());
  EXPECT_TRUE(RoundRectRows(10, -1, 15).empty());
  // Below 2 pixels the corners stay square.
  for (const RowSpan& row : RoundRectRows(5, 5, 1)) {
    EXPECT_EQ(row.left, 0);
    EXPECT_EQ(row.right, 5);
  }
  // An ellipse larger than the rectangle makes an ellipse of it, never an empty row.
  for (const RowSpan& row : RoundRectRows(10, 6, 100)) {
    EXPECT_LT(row.left, row.right) << row.y;
  }
}

constexpr Edges kNone;
constexpr Edges kTopLeft = Edge::kTop | Edge::kLeft;
constexpr Edges kBottomLeft = Edge::kBottom | Edge::kLeft;
constexpr Edges kBottomRight = Edge::kBottom | Edge::kRight;

TEST(EdgesAt, AnswersEveryEdgeAndCornerAtItsBounds) {
  // A 100 × 80 window at (200, 300): right edge x 299, bottom edge y 379.
  const ScreenRect primary{200, 300, 100, 80};
  // On monitors left of and above the primary one, and beyond what 16 bits hold.
  const ScreenRect leftAbove{-1000, -700, 400, 300};
  const ScreenRect far{70000, -40000, 400, 300};
  const struct {
    ScreenRect window;
    int x;
    int y;
    Edges edges;
  } cases[] = {
      {primary, 290, 370, kBottomRight},
      {primary, 289, 375, Edge::kBottom},
      {primary, 295, 369, Edge::kRight},
      {primary, 300, 380, kBottomRight},
      {primary, 205, 306, kTopLeft},
      {primary, 206, 305, Edge::kTop},
      {primary, 205, 307, Edge::kLeft},
      {primary, 200, 300, kTopLeft},
      {primary, 206, 306, kNone},
      {primary, 289, 374, kNone},
      {primary, 205, 375, kBottomLeft},
      {primary, 205, 374, Edge::kLeft},
      {primary, 206, 375, Edge::kBottom},
      {primary, 295, 300, Edge::kRight},
      {primary, 294, 300, Edge::kTop},
      {primary, 294, 305, Edge::kTop},
      {primary, 294, 306, kNone},
      {primary, 250, 340, kNone},
      {primary, 206, 307, kNone},
      {primary, 289, 369, kNone},
      // Points outside the window still follow the rules.
      {primary, 150, 340, Edge::kLeft},
      {primary, 350, 340, Edge::kRight},
      {leftAbove, -1000, -700, kTopLeft},
      {leftAbove, -605, -500, Edge::kRight},
      {leftAbove, -606, -500, kNone},
      {leftAbove, -800, -405, Edge::kBottom},
      {leftAbove, -610, -410, kBottomRight},
      {leftAbove, -995, -500, Edge::kLeft},
      {far, 70000, -40000, kTopLeft},
      {far, 70395, -39850, Edge::kRight},
      {far, 70200, -39850, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EdgesAt(c.x, c.y, c.window), c.edges) << c.x << "," << c.y;
  }
}

TEST(EdgeBands, CoverExactlyThePixelsThatResize) {
  for (const auto& [width, height] : {std::pair{100, 80}, std::pair{200, 100}, std::pair{23, 17}}) {
    const std::array<ScreenRect, 5> bands = EdgeBands(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inBand = std::any_of(bands.begin(), bands.end(), [&](const ScreenRect& band) {
          return x >= band.left && x < band.left + band.width && y >= band.top &&
                 y < band.top + band.height;
        });
        EXPECT_EQ(inBand, !EdgesAt(x, y, {0, 0, width, height}).IsEmpty())
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace velatrix

namespace velatrix {
namespace {

TEST(FitWindowSize, KeepsEverySizeBetweenTheMinimumAndTheScreen) {
  const WindowSize minimum{200, 100};
  const WindowSize screen{1600, 1000};
  const struct {
    const char* name;
    WindowSize requested;
    WindowSize fitted;
  } cases[] = {
      {"ordinary", {800, 600}, {800, 600}},
      {"the whole screen", {1600, 1000}, {1600, 1000}},
      {"huge", {2147483647, 2147483647}, {1600, 1000}},
      {"wide", {30000, 500}, {1600, 500}},
      {"zero", {0, 0}, {200, 100}},
      {"negative", {-5, -2147483647 - 1}, {200, 100}},
      {"just under the minimum", {199, 99}, {200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitWindowSize(c.requested, minimum, screen), c.fitted);
  }
  // A screen smaller than the minimum still gets a usable window.
  EXPECT_EQ(FitWindowSize({800, 600}, minimum, {150, 80}), minimum);
}

TEST(ResizedGeometry, EveryEdgeStopsAtTheMinimumAndTheMaximum) {
  const ScreenRect start{500, 300, 600, 400};
  const WindowSize minimum{200, 100};
  const WindowSize maximum{1600, 1000};
  const struct {
    const char* name;
    Edges edges;
    int dx;
    int dy;
    ScreenRect dragged;
  } cases[] = {
      {"left, out", Edge::kLeft, -30, 7, {470, 300, 630, 400}},
      {"left, past the right edge", Edge::kLeft, 1000, 0, {900, 300, 200, 400}},
      {"left, just to the minimum", Edge::kLeft, 400, 0, {900, 300, 200, 400}},
      {"left, past the maximum", Edge::kLeft, -5000, 0, {-500, 300, 1600, 400}},
      {"right, past the left edge", Edge::kRight, -1000, 9, {500, 300, 200, 400}},
      {"right, past the maximum", Edge::kRight, 5000, 0, {500, 300, 1600, 400}},
      {"top, past the bottom edge", Edge::kTop, 3, 1000, {500, 600, 600, 100}},
      {"top, just to the minimum", Edge::kTop, 0, 300, {500, 600, 600, 100}},
      {"top, past the maximum", Edge::kTop, 0, -5000, {500, -300, 600, 1000}},
      {"bottom, past the top edge", Edge::kBottom, 0, -1000, {500, 300, 600, 100}},
      {"top-left, past both", kTopLeft, 1000, 1000, {900, 600, 200, 100}},
      {"top-left, out", kTopLeft, -10, -20, {490, 280, 610, 420}},
      {"bottom-left, past both", kBottomLeft, 1000, -1000, {900, 300, 200, 100}},
      {"bottom-right, past both", kBottomRight, -1000, -1000, {500, 300, 200, 100}},
      {"bottom-right, out", kBottomRight, 15, 25, {500, 300, 615, 425}},
      {"no edge", kNone, 50, 50, start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResizedGeometry(start, c.edges, c.dx, c.dy, minimum, maximum), c.dragged);
  }
  // A maximum below the minimum leaves the minimum.
  EXPECT_EQ(ResizedGeometry(start, Edge::kLeft, -50, 0, minimum, {150, 80}),
            (ScreenRect{900, 300, 200, 400}));
}

TEST(CentredStart, CentresExactly) {
  EXPECT_EQ(CentredStart(0, 1600, 800), 400);
  EXPECT_EQ(CentredStart(0, 1000, 600), 200);
  EXPECT_EQ(CentredStart(-1920, 1920, 801), -1920 + 559);
  EXPECT_EQ(CentredStart(0, 1000, 1000), 0);
}

TEST(CentredLeft, RoundsHalvesToEven) {
  EXPECT_EQ(CentredLeft(351, 75), 138);  // 175.5 - 37.5
  EXPECT_EQ(CentredLeft(350, 75), 138);  // 137.5 goes to the even 138
  EXPECT_EQ(CentredLeft(352, 75), 138);  // 138.5 goes to the even 138
  EXPECT_EQ(CentredLeft(354, 75), 140);  // 139.5 goes to the even 140
  EXPECT_EQ(CentredLeft(349, 75), 137);
  EXPECT_EQ(CentredLeft(100, 100), 0);
  EXPECT_EQ(CentredLeft(0, 3), -2);  // -1.5 goes to the even -2
  EXPECT_EQ(CentredLeft(0, 1), 0);   // -0.5 goes to the even 0
}

}  // namespace
}  // namespace velatrix
