#include "ui/fonts.h"

#include <QStringList>

namespace velatrix {

QFont SongFont(int pixelSize, bool bold) {
  QFont font;
  // The Song faces of Chinese desktops: Windows' own, then Noto's (fonts-noto-cjk), then AR PL's
  // Ming faces (fonts-arphic-uming); without any of them, a serif rather than the default sans.
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                    QStringLiteral("AR PL UMing HK")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace velatrix
