#include "ui/qt_shapes.h"

#include <QRect>
#include <vector>

#include "core/frame_geometry.h"

namespace velatrix {

QColor ColourFromBgr(std::uint32_t bgr) {
  return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
          static_cast<int>((bgr >> 16) & 0xFF)};
}

QRegion RoundRectRegion(int width, int height, int ellipse) {
  std::vector<QRect> rects;
  for (const RowSpan& row : RoundRectRows(width, height, ellipse)) {
    // Rows of the same span merge into one rectangle.
    if (!rects.empty() && rects.back().left() == row.left &&
        rects.back().right() == row.right - 1 && rects.back().bottom() == row.y - 1) {
      rects.back().setBottom(row.y);
    } else {
      rects.emplace_back(row.left, row.y, row.right - row.left, 1);
    }
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace velatrix
