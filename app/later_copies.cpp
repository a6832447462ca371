#include "app/later_copies.h"

#include <QGuiApplication>
#include <iostream>

#include "platform/single_instance.h"

namespace velatrix {

LaterCopies::LaterCopies(bool holdsStorageLock, const std::string& storage,
                         const std::u16string& key, QWebEngineProfile* profile,
                         DownloadSaver* downloads, QWidget* first)
    : listener_(QString::fromStdU16String(key)), windows_(profile, downloads, first) {
  QObject::connect(&listener_, &LaunchListener::LaunchReceived, &windows_,
                   &HandedOverWindows::Open);
  QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &listener_, &LaunchListener::Close);
  if (holdsStorageLock && !listener_.Listen(QString::fromStdString(InstanceSocketPath(storage)))) {
    std::cerr << "velatrix: later copies cannot reach this one; they will say so\n";
  }
}

}  // namespace velatrix
