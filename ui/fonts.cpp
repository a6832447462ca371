#include "ui/fonts.h"

#include <QStringList>

namespace velatrix {

QFont SongFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace velatrix
