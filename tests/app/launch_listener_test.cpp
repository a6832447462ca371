#include "app/launch_listener.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "core/launch_message.h"

namespace velatrix {
namespace {

const QString kSettings = QStringLiteral("drives=(default); debugging=off");

class LaunchListenerTest : public ::testing::Test {
 protected:
  LaunchListenerTest() {
    EXPECT_TRUE(listener_.Listen(folder_.filePath(QStringLiteral("instance.sock"))));
    QObject::connect(&listener_, &LaunchListener::LaunchReceived, &listener_,
                     [this](const std::vector<std::u16string>&, QLocalSocket*) { ++received_; });
  }

  QLocalSocket* Connect() {
    auto* peer = new QLocalSocket(&peers_);
    peer->connectToServer(folder_.filePath(QStringLiteral("instance.sock")));
    EXPECT_TRUE(peer->waitForConnected(5000));
    return peer;
  }

  QTemporaryDir folder_;
  LaunchListener listener_{kSettings};
  QObject peers_;
  int received_ = 0;
};

TEST_F(LaunchListenerTest, CopiesStillSendingAreFewAtATime) {
  // Each claims a whole message and sends a part of it.
  std::string part = EncodeLaunchMessage({kSettings.toStdU16String(), std::u16string(1000, u'x')});
  part.resize(part.size() / 2);
  std::vector<QLocalSocket*> senders;
  for (int i = 0; i < LaunchListener::kMostSending + 4; ++i) {
    senders.push_back(Connect());
    senders.back()->write(part.data(), static_cast<qint64>(part.size()));
    senders.back()->flush();
  }
  const auto stillConnected = [&] {
    return std::count_if(senders.begin(), senders.end(), [](QLocalSocket* s) {
      return s->state() == QLocalSocket::ConnectedState;
    });
  };
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return stillConnected() == LaunchListener::kMostSending; }, 5000))
      << stillConnected();
  EXPECT_EQ(received_, 0);
}

TEST_F(LaunchListenerTest, WindowsOpenAFewASecondAndNoMoreThanTheMostAtOnce) {
  const std::string message =
      EncodeLaunchMessage({kSettings.toStdU16String(), u"tappexe{aurl:'about:blank'}"});
  std::vector<QLocalSocket*> copies;
  QElapsedTimer clock;
  clock.start();
  // In turns, as later copies come: never more are sending than may.
  for (int i = 0; i < LaunchListener::kMostWindows + 3; ++i) {
    copies.push_back(Connect());
    copies.back()->write(message.data(), static_cast<qint64>(message.size()));
    copies.back()->flush();
    QTest::qWait(10);
  }
  // A few a second, however long the copies took to come.
  QTest::qWait(300);
  const auto seconds = static_cast<int>(clock.elapsed() / 1000);
  EXPECT_GE(received_, static_cast<int>(LaunchListener::kOpeningsAtOnce));
  EXPECT_LE(received_, static_cast<int>(LaunchListener::kOpeningsAtOnce) * (seconds + 1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return received_ == LaunchListener::kMostWindows; }, 10000))
      << received_;
  // The rest are told that no more windows are taken.
  for (std::size_t i = LaunchListener::kMostWindows; i < copies.size(); ++i) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return copies[i]->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(copies[i]->read(1), QByteArray(1, kWindowsFull));
  }
  QTest::qWait(300);
  EXPECT_EQ(received_, LaunchListener::kMostWindows);
}

}  // namespace
}  // namespace velatrix
