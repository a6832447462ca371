#include "app/later_copies.h"

#include <QGuiApplication>
#include <iostream>

#include "app/hand_over.h"
#include "platform/single_instance.h"

namespace velatrix {

LaterCopies::LaterCopies(const HandOver& handOver, const std::string& storage,
                         const std::u16string& key, QWebEngineProfile* profile, QWidget* first)
    : listener_(QString::fromStdU16String(key)), windows_(profile, first) {
  QObject::connect(&listener_, &LaunchListener::LaunchReceived, &windows_,
                   &HandedOverWindows::Open);
  QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &listener_, &LaunchListener::Close);
  // Where the folder can take no lock, no later copy looks for this one either.
  if (handOver.lock && handOver.lock->Held() &&
      !listener_.Listen(QString::fromStdString(InstanceSocketPath(storage)))) {
    std::cerr << "velatrix: later copies cannot reach this one; they will say so\n";
  }
}

}  // namespace velatrix
