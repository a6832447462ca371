#include "ui/error_box.h"

#include <QMessageBox>
#include <QString>

#include "core/error_text.h"
#include "core/program_information.h"

namespace velatrix {

void ShowErrorBox(QWidget* parent, const char* utf8Message) {
  const std::u16string text = WithFullStop(QString::fromUtf8(utf8Message).toStdU16String());
  QMessageBox::critical(parent, QString::fromStdU16String(kApplicationTitle),
                        QString::fromStdU16String(text));
}

}  // namespace velatrix
