#include "app/launch_listener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "core/launch_message.h"
#include "platform/single_instance.h"

namespace velatrix {

LaunchListener::LaunchListener(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &LaunchListener::OnNewConnection);
}

bool LaunchListener::Listen(const QString& socketPath) {
  QLocalServer::removeServer(socketPath);
  return server_->listen(socketPath);
}

void LaunchListener::OnNewConnection() {
  while (QLocalSocket* client = server_->nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!PeerIsSameUser(static_cast<int>(client->socketDescriptor()))) {
      client->abort();
      continue;
    }
    auto reader = std::make_shared<LaunchMessageReader>();
    connect(client, &QLocalSocket::readyRead, this, [this, client, reader] {
      const QByteArray bytes = client->readAll();
      switch (reader->Add(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        case LaunchMessageReader::State::kIncomplete: return;
        case LaunchMessageReader::State::kInvalid: client->abort(); return;
        case LaunchMessageReader::State::kComplete: break;
      }
      disconnect(client, &QLocalSocket::readyRead, this, nullptr);
      // Taken: the copy now waits for its window's end, whatever happens to the server.
      client->setParent(this);
      client->write(&kWindowOpening, 1);
      QStringList arguments;
      for (const std::u16string& argument : reader->Arguments()) {
        arguments.append(QString::fromStdU16String(argument));
      }
      emit LaunchReceived(arguments, client);
    });
  }
}

void LaunchListener::Close() {
  server_->close();
  for (QLocalSocket* untaken : server_->findChildren<QLocalSocket*>()) {
    untaken->abort();
  }
}

void LaunchListener::Answer(QLocalSocket* client, int exitCode) {
  const std::string code = EncodeExitCode(exitCode);
  client->write(code.data(), static_cast<qint64>(code.size()));
  client->flush();
  client->disconnectFromServer();
}

}  // namespace velatrix
