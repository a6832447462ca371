#pragma once

#include <QObject>

class QUrl;

namespace velatrix {

// While it lives, every mail address the program opens passes here on its way to the system's
// handler, whether a new window asked for it or the engine hands over a link of the page itself:
// it leaves without the fields that would attach the user's files.
class MailHandOff : public QObject {
  Q_OBJECT

 public:
  MailHandOff();
  ~MailHandOff() override;
  MailHandOff(const MailHandOff&) = delete;
  MailHandOff& operator=(const MailHandOff&) = delete;

  Q_INVOKABLE void Open(const QUrl& address);
};

}  // namespace velatrix
