#pragma once

#include <QLocalSocket>
#include <QObject>
#include <string>
#include <vector>

#include "core/flood_gate.h"

class QLocalServer;

namespace velatrix {

// Listens for later copies of the program that share this one's storage. Each hands over its
// arguments and waits; it is answered with its exit code when its window closes, and its window
// closes when it goes away first (its launcher ended it). Nothing a peer sends can take memory or
// windows without bound: a few copies at a time may be sending, windows open a few a second, and
// a copy past the most windows at once is refused.
class LaunchListener : public QObject {
  Q_OBJECT

 public:
  // Copies that may be sending their message at once; more are let go at once.
  static constexpr qsizetype kMostSending = 8;
  // Windows of later copies that may be open at once; more are refused.
  static constexpr qsizetype kMostWindows = 16;
  // Windows that open within a second; more wait their turn.
  static constexpr std::size_t kOpeningsAtOnce = 4;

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
  [[nodiscard]] static qsizetype Count(const QObject* parent);

  QString settings_;
  QLocalServer* server_;  // holds the copies still sending
  QObject* waiting_;      // holds the copies waiting for their window's turn
  FloodGate openings_{kOpeningsAtOnce, std::chrono::seconds(1), std::chrono::seconds(0)};
};

}  // namespace velatrix
