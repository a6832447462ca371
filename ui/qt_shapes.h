#pragma once

#include <QColor>
#include <QRegion>
#include <cstdint>

namespace velatrix {

// A colour written 0xBBGGRR, blue in the high byte.
QColor ColourFromBgr(std::uint32_t bgr);

// The rounded-rectangle region of a width × height window or panel.
QRegion RoundRectRegion(int width, int height, int ellipse);

}  // namespace velatrix
