#pragma once

#include <QLocalSocket>
#include <QObject>
#include <string>
#include <vector>

class QLocalServer;

namespace velatrix {

// Listens for later copies of the program that share this one's storage. Each hands over its
// arguments and waits; it is answered with its exit code when its window closes, and its window
// closes when it goes away first (its launcher ended it).
class LaunchListener : public QObject {
  Q_OBJECT

 public:
  // Takes copies whose message begins with `settings`, its own; refuses the others.
  explicit LaunchListener(QString settings, QObject* parent = nullptr);

  // Listens at `socketPath`, in place of a socket a former holder of the lock left behind.
  bool Listen(const QString& socketPath);
  // Takes no more copies; those not yet taken start on their own once this process is gone.
  void Close();

  // Answers the copy waiting on `client` and lets it go.
  static void Answer(QLocalSocket* client, int exitCode);

 signals:
  // A later copy's arguments, without the settings; `client` stays open until it is answered or
  // goes away.
  void LaunchReceived(const std::vector<std::u16string>& arguments, QLocalSocket* client);

 private:
  void OnNewConnection();
  void Take(QLocalSocket* client, const std::vector<std::u16string>& message);

  QString settings_;
  QLocalServer* server_;
};

}  // namespace velatrix
