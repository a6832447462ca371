#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QStringList>

namespace velatrix {
namespace {

TEST(SongFont, IsASerifWhereNoSongFaceIsInstalled) {
  QFont font = SongFont(16);
  // As on a desktop that has none of the faces asked for.
  font.setFamilies({QStringLiteral("No Such Song Face")});
  const QString shown = QFontInfo(font).family();
  EXPECT_TRUE(shown.contains(QStringLiteral("Serif")) || shown.contains(QStringLiteral("Ming")))
      << shown.toStdString();
}

}  // namespace
}  // namespace velatrix
