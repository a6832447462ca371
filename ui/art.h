#pragma once

#include <QPixmap>
#include <QString>

namespace velatrix {

// A picture of the skin, such as ":/art/logo.png". On screens with more than one device pixel to
// a pixel, its twice-as-fine rendering ("logo@2x.png") is taken where there is one, so that it
// stays sharp instead of being scaled up; other scales get it resampled to their own pixels.
QPixmap Art(const QString& path);

}  // namespace velatrix
