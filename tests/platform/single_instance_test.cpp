#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

TEST(InstanceSocketPath, InTheFolderOrUnderAStableShortName) {
  TempFolder folder;
  const std::string runtime = folder.path().string();
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(InstanceSocketPath("/home/u/.local/share/Kavo/HtmlCache/velatrix/"),
            "/home/u/.local/share/Kavo/HtmlCache/velatrix/instance.sock");
  EXPECT_EQ(InstanceSocketPath("/srv/x"), "/srv/x/instance.sock");

  const std::string deep = "/home/u/" + std::string(120, 'a') + "/Kavo/HtmlCache/velatrix/";
  const std::string named = InstanceSocketPath(deep);
  EXPECT_TRUE(named.starts_with(runtime + "/velatrix-")) << named;
  EXPECT_LT(named.size(), 108U);
  EXPECT_EQ(InstanceSocketPath(deep), named) << "not stable";
  EXPECT_NE(InstanceSocketPath(deep + "b/"), named) << "two folders share a socket";
  ::unsetenv("XDG_RUNTIME_DIR");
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

}  // namespace
}  // namespace velatrix
