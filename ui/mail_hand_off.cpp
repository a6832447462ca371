#include "ui/mail_hand_off.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/page_rules.h"

namespace velatrix {
namespace {

constexpr char kMailScheme[] = "mailto";

}  // namespace

MailHandOff::MailHandOff() {
  QDesktopServices::setUrlHandler(QLatin1String(kMailScheme), this, "Open");
}

MailHandOff::~MailHandOff() {
  QDesktopServices::unsetUrlHandler(QLatin1String(kMailScheme));
}

void MailHandOff::Open(const QUrl& address) {
  const std::u16string kept =
      WithoutMailAttachments(address.toString(QUrl::FullyEncoded).toStdU16String());
  // Opened from its handler, the address goes on to the system's.
  QDesktopServices::openUrl(QUrl(QString::fromStdU16String(kept), QUrl::StrictMode));
}

}  // namespace velatrix
