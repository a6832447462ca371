#include "app/launch_listener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "core/launch_message.h"
#include "platform/single_instance.h"

namespace velatrix {

namespace {

// A copy that connects and never finishes its message is let go.
constexpr int kUntakenPatienceMs = 10000;
// How soon a window that had to wait its turn is tried again.
constexpr int kNextTurnMs = 250;

}  // namespace

LaunchListener::LaunchListener(QString settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      server_(new QLocalServer(this)),
      waiting_(new QObject(this)) {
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
    // Each copy still sending holds its message in memory until it is complete.
    if (!PeerIsSameUser(client->socketDescriptor()) || Count(server_) > kMostSending) {
      client->abort();
      continue;
    }
    QTimer::singleShot(kUntakenPatienceMs, client, [this, client] {
      if (client->parent() == server_) {
        client->abort();
      }
    });
    auto reader = std::make_shared<LaunchMessageReader>();
    connect(client, &QLocalSocket::readyRead, this, [this, client, reader] {
      const bool taken = client->parent() != server_;
      const QByteArray bytes = client->readAll();
      const Parsed<LaunchMessageReader::Progress> progress =
          reader->Add(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      // Also what follows a message: a copy that keeps sending is not one of ours.
      if (!progress) {
        client->abort();
        return;
      }
      if (*progress == LaunchMessageReader::Progress::kIncomplete) {
        return;
      }
      if (!taken) {
        Take(client, reader->Arguments());
      }
    });
  }
}

qsizetype LaunchListener::Count(const QObject* parent) {
  return parent->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size();
}

void LaunchListener::Take(QLocalSocket* client, const std::vector<std::u16string>& message) {
  if (message.empty() || QString::fromStdU16String(message.front()) != settings_) {
    client->write(&kWindowRefused, 1);
    client->disconnectFromServer();
    return;
  }
  // Every copy taken waits on its window: the copies taken are the windows open, and those that
  // wait their turn the windows about to open.
  if (client->parent() != waiting_ && Count(this) + Count(waiting_) >= kMostWindows) {
    client->write(&kWindowsFull, 1);
    client->disconnectFromServer();
    return;
  }
  if (!openings_.Admit(FloodGate::Clock::now())) {
    client->setParent(waiting_);
    QTimer::singleShot(kNextTurnMs, client, [this, client, message] {
      if (client->state() == QLocalSocket::ConnectedState) {
        Take(client, message);
      }
    });
    return;
  }
  // Taken: the copy now waits for its window's end, whatever happens to the server.
  client->setParent(this);
  client->write(&kWindowOpening, 1);
  emit LaunchReceived(std::vector<std::u16string>(message.begin() + 1, message.end()), client);
}

void LaunchListener::Close() {
  server_->close();
  for (const QObject* holder : {static_cast<QObject*>(server_), waiting_}) {
    for (QLocalSocket* untaken : holder->findChildren<QLocalSocket*>()) {
      untaken->abort();
    }
  }
}

void LaunchListener::Answer(QLocalSocket* client, int exitCode) {
  const std::string code = EncodeExitCode(exitCode);
  client->write(code.data(), static_cast<qint64>(code.size()));
  client->flush();
  client->disconnectFromServer();
}

}  // namespace velatrix
