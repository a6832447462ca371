#include "ui/x11_size_watch.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <csignal>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "ui/x11_requests.h"

namespace velatrix {
namespace {

using namespace std::chrono_literals;

// An X server of the test's own, with a screen of 1600 x 1000, and a window on it that another
// client resizes. No toolkit reads the window's events: only the watch can answer.
class X11SizeWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    const std::string writeEnd = std::to_string(pipe[1]);
    std::array<const char*, 10> arguments{"Xvfb",      "-displayfd", writeEnd.c_str(),
                                          "-screen",   "0",          "1600x1000x24",
                                          "-nolisten", "tcp",        nullptr};
    ASSERT_EQ(posix_spawnp(&server_, "Xvfb", nullptr, nullptr,
                           const_cast<char* const*>(arguments.data()), environ),
              0)
        << "Xvfb is missing";
    close(pipe[1]);
    std::string number;
    char digit = 0;
    while (read(pipe[0], &digit, 1) == 1 && digit != '\n') {
      number += digit;
    }
    close(pipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 600, 400, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
  }

  void TearDown() override {
    if (connection_ != nullptr) {
      xcb_disconnect(connection_);
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  void Resize(int width, int height) const {
    const std::array<std::uint32_t, 2> size{static_cast<std::uint32_t>(width),
                                            static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         size.data());
    xcb_flush(connection_);
  }

  std::pair<int, int> Size() const {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr),
        &std::free);
    return geometry ? std::pair<int, int>(geometry->width, geometry->height)
                    : std::pair<int, int>(0, 0);
  }

  // The window's size once it is `expected`, or after a few seconds.
  std::pair<int, int> SizeOnceItIs(std::pair<int, int> expected) const {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Size() != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    return Size();
  }

  // Watching the window on the display it is on, as the toolkit's would be.
  std::unique_ptr<X11SizeWatch> Watch() const {
    return std::make_unique<X11SizeWatch>(window_, display_);
  }

  pid_t server_ = 0;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
};

TEST_F(X11SizeWatchTest, SizesBackToTheScreenWhateverIsLargerAndNothingElse) {
  // Larger than the screen before the watch begins, and after.
  Resize(32767, 32767);
  const std::unique_ptr<X11SizeWatch> watch = Watch();
  EXPECT_EQ(SizeOnceItIs({1600, 1000}), std::pair(1600, 1000));
  Resize(20000, 300);
  EXPECT_EQ(SizeOnceItIs({1600, 300}), std::pair(1600, 300));
  Resize(300, 32767);
  EXPECT_EQ(SizeOnceItIs({300, 1000}), std::pair(300, 1000));
  // Within the screen, however small, the size stays: the toolkit holds the window's own limits.
  for (const auto& [width, height] :
       {std::pair(1, 1), std::pair(1600, 1000), std::pair(800, 600)}) {
    Resize(width, height);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Size(), std::pair(width, height));
  }
}

TEST_F(X11SizeWatchTest, EndsWithItsOwner) {
  Watch().reset();
  Resize(32767, 32767);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Size(), std::pair(32767, 32767));
}

}  // namespace
}  // namespace velatrix
