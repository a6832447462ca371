#include "app/program_icon.h"

#include <QSize>
#include <QString>

namespace velatrix {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/velatrix.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace velatrix
