#include "ui/x11_size_watch.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "ui/x11_requests.h"

namespace velatrix {
struct X11SizeWatch::Watch {
  xcb_window_t window = 0;
  std::mutex mutex;
  // Set under the mutex once the thread has connected, so that the stop can be sent.
  xcb_connection_t* connection = nullptr;
  // A window of this connection alone, which the stop message is sent to.
  xcb_window_t stop = 0;
  bool stopping = false;
  std::thread thread;

  // Connects in the thread: a display slow to answer holds up the watch alone.
  void Run(const std::string& display) {
    int screenNumber = 0;
    xcb_connection_t* const own =
        xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(own) != 0) {
      xcb_disconnect(own);
      return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(own));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
      xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
      xcb_disconnect(own);
      return;
    }
    const xcb_window_t root = screens.data->root;
    {
      const std::lock_guard lock(mutex);
      if (stopping) {
        xcb_disconnect(own);
        return;
      }
      stop = xcb_generate_id(own);
      xcb_create_window(own, XCB_COPY_FROM_PARENT, stop, root, 0, 0, 1, 1, 0,
                        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
      connection = own;
    }
    Hold(root, {screens.data->width_in_pixels, screens.data->height_in_pixels});
  }

  // Sizes the window back to the screen where it is larger. The toolkit's own limits, which keep
  // it smaller, are held on the toolkit's thread: they never reach the screen's size.
  void HoldWithin(WindowSize screen, WindowSize size) const {
    ResizeWithin(connection, window, size, {1, 1}, screen);
  }

  void HoldCurrentSize(WindowSize screen) const {
    if (const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
            &std::free);
        geometry) {
      HoldWithin(screen, {geometry->width, geometry->height});
    }
  }

  void Hold(xcb_window_t root, WindowSize screen) const {
    // Heard from here on, so that no change after the first look below is missed.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    HoldCurrentSize(screen);
    constexpr std::uint8_t kSentByAClient = 0x80;
    // Null once the connection has gone.
    while (const XcbReply<xcb_generic_event_t> event{xcb_wait_for_event(connection), &std::free}) {
      switch (event->response_type & ~kSentByAClient) {
        case XCB_CLIENT_MESSAGE:
          if (reinterpret_cast<const xcb_client_message_event_t*>(event.get())->window == stop) {
            return;
          }
          break;
        case XCB_CONFIGURE_NOTIFY: {
          const auto* configure =
              reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
          const WindowSize size{configure->width, configure->height};
          if (configure->window == root) {
            screen = size;
            HoldCurrentSize(screen);
          } else if (configure->window == window) {
            HoldWithin(screen, size);
          }
          break;
        }
        default: break;
      }
    }
  }
};

X11SizeWatch::X11SizeWatch(std::uint32_t window, const std::string& display)
    : watch_(std::make_unique<Watch>()) {
  watch_->window = window;
  watch_->thread = std::thread([watch = watch_.get(), display] { watch->Run(display); });
}

X11SizeWatch::~X11SizeWatch() {
  {
    const std::lock_guard lock(watch_->mutex);
    watch_->stopping = true;
    if (watch_->connection != nullptr) {
      // Sent with no event mask, the message goes to the client that made the window: the watch.
      xcb_client_message_event_t message{};
      message.response_type = XCB_CLIENT_MESSAGE;
      message.format = 32;
      message.window = watch_->stop;
      xcb_send_event(watch_->connection, 0, watch_->stop, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&message));
      xcb_flush(watch_->connection);
    }
  }
  watch_->thread.join();
  if (watch_->connection != nullptr) {
    xcb_disconnect(watch_->connection);
  }
}

}  // namespace velatrix
