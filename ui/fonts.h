#pragma once

#include <QFont>

namespace velatrix {

// "宋体", or the Song/Ming face installed in its place.
QFont SongFont(int pixelSize, bool bold = false);

}  // namespace velatrix
