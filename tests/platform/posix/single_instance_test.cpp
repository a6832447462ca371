#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

TEST(InstanceLock, OneHolderAtATime) {
  TempFolder folder;
  const std::string path = folder.path().string();
  std::optional<InstanceLock> first = InstanceLock::TryTake(path);
  ASSERT_TRUE(first);
  EXPECT_FALSE(InstanceLock::TryTake(path)) << "taken twice";
  first.reset();
  EXPECT_TRUE(InstanceLock::TryTake(path)) << "not given back";
  const std::optional<InstanceLock> nowhere = InstanceLock::TryTake(path + "/missing");
  ASSERT_TRUE(nowhere);
  EXPECT_FALSE(nowhere->Held());
  EXPECT_TRUE(InstanceLock::TryTake(path)->Held());
}

// Whatever else stands where the lock file goes, no copy takes the folder as its own.
TEST(InstanceLock, AnythingButARegularFileStopsACopy) {
  TempFolder folder;
  const std::string path = folder.path().string();
  const std::string lock = path + "/instance.lock";
  const struct {
    const char* row;
    std::function<void()> place;
  } cases[] = {
      {"a link to a missing file",
       [&] { ASSERT_EQ(::symlink((path + "/elsewhere").c_str(), lock.c_str()), 0); }},
      {"a link to a lock file",
       [&] {
         std::FILE* file = std::fopen((path + "/real").c_str(), "w");
         std::fclose(file);
         ASSERT_EQ(::symlink((path + "/real").c_str(), lock.c_str()), 0);
       }},
      {"a pipe", [&] { ::mkfifo(lock.c_str(), 0600); }},
      {"a folder", [&] { ::mkdir(lock.c_str(), 0700); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::filesystem::remove_all(lock);
    c.place();
    const std::optional<InstanceLock> taken = InstanceLock::TryTake(path);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->Held());
    EXPECT_NE(taken->Obstacle().find(lock), std::string::npos) << taken->Obstacle();
  }
  std::filesystem::remove_all(lock);
  EXPECT_TRUE(InstanceLock::TryTake(path)->Obstacle().empty());
  EXPECT_TRUE(InstanceLock::TryTake(path + "/missing")->Obstacle().empty());
}

TEST(InstanceSocketPath, InTheFolderOrUnderAStableShortName) {
  TempFolder folder;
  const std::string runtime = folder.path().string();
  const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
  EXPECT_EQ(InstanceSocketPath("/home/u/.local/share/Kavo/HtmlCache/velatrix/"),
            "/home/u/.local/share/Kavo/HtmlCache/velatrix/instance.sock");
  EXPECT_EQ(InstanceSocketPath("/srv/x"), "/srv/x/instance.sock");

  const std::string deep = "/home/u/" + std::string(120, 'a') + "/Kavo/HtmlCache/velatrix/";
  const std::string named = InstanceSocketPath(deep);
  EXPECT_TRUE(named.starts_with(runtime + "/velatrix-")) << named;
  EXPECT_LT(named.size(), 108U);
  EXPECT_EQ(InstanceSocketPath(deep), named) << "not stable";
  EXPECT_NE(InstanceSocketPath(deep + "b/"), named) << "two folders share a socket";
}

TEST(PeerIsSameUser, KnowsItsOwnUserAndNothingElse) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerIsSameUser(pair[0]));
  ::close(pair[0]);
  ::close(pair[1]);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  EXPECT_FALSE(PeerIsSameUser(pipeEnds[0]));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

// A listener that takes one connection, reads `expected` bytes and answers `reply`.
class OneAnswer {
 public:
  OneAnswer(std::string path, std::size_t expected, std::string reply) : path_(std::move(path)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, path_.size());
    ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    thread_ = std::thread([this, expected, reply = std::move(reply)] {
      const int connection = ::accept(listener_, nullptr, nullptr);
      std::string got(expected, '\0');
      for (std::size_t at = 0; at < expected;) {
        const ssize_t n = ::recv(connection, got.data() + at, expected - at, 0);
        if (n <= 0) {
          break;
        }
        at += static_cast<std::size_t>(n);
      }
      received_ = got;
      ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(connection);
    });
  }
  ~OneAnswer() {
    if (thread_.joinable()) {
      thread_.join();
    }
    ::close(listener_);
  }
  OneAnswer(const OneAnswer&) = delete;
  OneAnswer& operator=(const OneAnswer&) = delete;
  [[nodiscard]] std::string Received() {
    thread_.join();
    return received_;
  }

 private:
  std::string path_;
  int listener_ = -1;
  std::thread thread_;
  std::string received_;
};

TEST(AskRunningInstance, SendsAndWaitsForTheWholeAnswerOrWhatCame) {
  TempFolder folder;
  const std::string path = (folder.path() / "s").string();
  EXPECT_EQ(AskRunningInstance(path, "hello", 5, -1, 5000), std::nullopt) << "nobody listens";
  {
    OneAnswer server(path, 5, "W1234");
    EXPECT_EQ(AskRunningInstance(path, "hello", 5, -1, 5000), "W1234");
    EXPECT_EQ(server.Received(), "hello");
  }
  ::unlink(path.c_str());
  {
    OneAnswer server(path, 5, "W");
    EXPECT_EQ(AskRunningInstance(path, "hello", 5, -1, 5000), "W") << "went away after one byte";
  }
  EXPECT_EQ(AskRunningInstance("", "hello", 5, -1, 5000), std::nullopt);
}

TEST(AskRunningInstance, GivesUpOnACopyThatTakesNoOne) {
  TempFolder folder;
  const std::string path = (folder.path() / "s").string();
  // Listens, and never takes the connection nor answers.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(AskRunningInstance(path, "hello", 5, -1, 200), "");
  ::close(listener);
}

TEST(AskRunningInstance, StopsWaitingWhenTold) {
  TempFolder folder;
  const std::string path = (folder.path() / "s").string();
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  ASSERT_EQ(::write(stop[1], "x", 1), 1);
  // The listener answers only once the asker went away.
  OneAnswer server(path, 5, "W0000");
  EXPECT_EQ(AskRunningInstance(path, "hello", 5, stop[0], 5000), "");
  ::close(stop[0]);
  ::close(stop[1]);
}

}  // namespace
}  // namespace velatrix
