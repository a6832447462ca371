#include "platform/loopback_port.h"

#include <gtest/gtest.h>
#include <winsock2.h>

namespace velatrix {
namespace {

TEST(LoopbackPortFree, IsFalseWhileAnotherListens) {
  WSADATA data{};
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(listener, INVALID_SOCKET);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  int size = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const int port = ntohs(address.sin_port);
  EXPECT_FALSE(LoopbackPortFree(port));
  closesocket(listener);
  EXPECT_TRUE(LoopbackPortFree(port));
  WSACleanup();
}

}  // namespace
}  // namespace velatrix
