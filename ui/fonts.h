#pragma once

#include <QFont>

namespace velatrix {

// "宋体", or the Song/Ming face installed in its place, or a serif face.
QFont SongFont(int pixelSize, bool bold = false);

}  // namespace velatrix
