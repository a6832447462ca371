#include "ui/x11_window.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/x11_requests.h"
#include "ui/x11_size_watch.h"

namespace velatrix {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
          nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The connection to the X server, or null off X11 (Qt's offscreen platform may answer as X11
// without one).
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

class SizeLimitHold final : public QObject, public QAbstractNativeEventFilter {
 public:
  SizeLimitHold(QWidget& window, xcb_connection_t* connection)
      : QObject(&window), window_(window), connection_(connection) {
    window.installEventFilter(this);
    Watch();
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange) {
      Watch();
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType != "xcb_generic_event_t") {
      return false;
    }
    constexpr std::uint8_t kSentByAClient = 0x80;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~kSentByAClient) != XCB_CONFIGURE_NOTIFY) {
      return false;
    }
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (window_.internalWinId() == 0 || configure->window != window_.internalWinId()) {
      return false;
    }
    const qreal ratio = window_.devicePixelRatioF();
    // Within what the X protocol can carry.
    const auto side = [ratio](int logical) {
      return static_cast<int>(std::clamp(std::lround(logical * ratio), 1L, 32767L));
    };
    const auto device = [&side](QSize logical) {
      return WindowSize{side(logical.width()), side(logical.height())};
    };
    return ResizeWithin(connection_, configure->window, {configure->width, configure->height},
                        device(window_.minimumSize()), device(window_.maximumSize()));
  }

 private:
  // The native window may be made again, under another number.
  void Watch() {
    watch_.reset();
    if (window_.internalWinId() != 0) {
      // The display the toolkit connected to.
      watch_ = std::make_unique<X11SizeWatch>(static_cast<std::uint32_t>(window_.internalWinId()),
                                              qEnvironmentVariable("DISPLAY").toStdString());
    }
  }

  QWidget& window_;
  xcb_connection_t* connection_;
  std::unique_ptr<X11SizeWatch> watch_;
};

}  // namespace

void HoldSizeLimits(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  // The filter goes with the window, and leaves the application as it goes.
  qApp->installNativeEventFilter(new SizeLimitHold(window, connection));
}

void KeepEmptyTitleEmpty(QWidget& window) {
  if (!window.windowTitle().isEmpty()) {
    return;
  }
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
    return;
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      name, utf8, 8, 0, nullptr);
  xcb_flush(connection);
}

void KeepOffTaskbar(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) {
    return;
  }
  const auto native = static_cast<xcb_window_t>(window.winId());
  const XcbReply<xcb_get_property_reply_t> states(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, native, state, XCB_ATOM_ATOM, 0, 1024),
                             nullptr),
      &std::free);
  if (states && states->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
    if (std::find(atoms, atoms + states->value_len, skipTaskbar) != atoms + states->value_len) {
      return;
    }
  }
  // Appended: the toolkit merges its own states with those it finds before the window is mapped.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, native, state, XCB_ATOM_ATOM, 32, 1,
                      &skipTaskbar);
  xcb_flush(connection);
}

bool SetDevicePixelShape(QWidget& window, const QRegion& deviceRegion) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
    return false;
  }
  // A request of a missing extension would end the connection.
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (shape == nullptr || shape->present == 0) {
    return false;
  }
  std::vector<xcb_rectangle_t> rectangles;
  for (const QRect& rect : deviceRegion) {
    rectangles.push_back({static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
                          static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(rect.height())});
  }
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                       XCB_CLIP_ORDERING_UNSORTED, static_cast<xcb_window_t>(window.winId()), 0, 0,
                       static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
  xcb_flush(connection);
  return true;
}

namespace {

// The window manager specification's _NET_WM_MOVERESIZE direction for a drag by these edges: the
// corners clockwise from the top left, then the edges, then a move for none.
std::uint32_t MoveResizeDirection(Qt::Edges edges) {
  constexpr std::array<Qt::Edges::Int, 8> kDirections{
      Qt::TopEdge | Qt::LeftEdge,     Qt::TopEdge,    Qt::TopEdge | Qt::RightEdge,   Qt::RightEdge,
      Qt::BottomEdge | Qt::RightEdge, Qt::BottomEdge, Qt::BottomEdge | Qt::LeftEdge, Qt::LeftEdge};
  constexpr std::uint32_t kMove = 8;
  const auto found = std::find(kDirections.begin(), kDirections.end(), edges.toInt());
  return found == kDirections.end() ? kMove
                                    : static_cast<std::uint32_t>(found - kDirections.begin());
}

// Sends the window manager a _NET_WM_MOVERESIZE message about the window, from a normal
// application; false where the window has no native window yet.
bool SendMoveResize(xcb_connection_t* connection, const QWidget& window,
                    const std::array<std::uint32_t, 4>& data) {
  if (window.internalWinId() == 0) {
    return false;
  }
  const auto native = static_cast<xcb_window_t>(window.internalWinId());
  const XcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr),
      &std::free);
  const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
  if (!geometry || moveResize == XCB_ATOM_NONE) {
    return false;
  }
  constexpr std::uint32_t kFromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = native;
  message.type = moveResize;
  std::copy(data.begin(), data.end(), message.data.data32);
  message.data.data32[4] = kFromApplication;
  xcb_send_event(connection, 0, geometry->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return true;
}

bool WindowManagerSupports(xcb_connection_t* connection, std::string_view name) {
  const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
  const xcb_atom_t wanted = Atom(connection, name);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE || screen == nullptr) {
    return false;
  }
  const XcbReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096),
          nullptr),
      &std::free);
  if (!reply || reply->format != 32) {
    return false;
  }
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  return std::find(atoms, atoms + reply->value_len, wanted) != atoms + reply->value_len;
}

}  // namespace

bool StartWindowManagerDrag(const QWidget& window, QPoint globalPress, Qt::Edges edges) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !WindowManagerRuns() ||
      !WindowManagerSupports(connection, "_NET_WM_MOVERESIZE")) {
    return false;
  }
  // The manager takes the mouse only once this client lets it go.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  const qreal ratio = window.devicePixelRatioF();
  constexpr std::uint32_t kLeftButton = 1;
  return SendMoveResize(connection, window,
                        {static_cast<std::uint32_t>(std::lround(globalPress.x() * ratio)),
                         static_cast<std::uint32_t>(std::lround(globalPress.y() * ratio)),
                         MoveResizeDirection(edges), kLeftButton});
}

void CancelWindowManagerDrag(const QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  constexpr std::uint32_t kCancel = 11;
  SendMoveResize(connection, window, {0, 0, kCancel, 0});
}

bool WindowManagerRuns() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  }
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (check == XCB_ATOM_NONE || screen == nullptr) {
    return false;
  }
  const auto checkWindowOf = [&](xcb_window_t window) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->value_len != 1) {
      return xcb_window_t{XCB_WINDOW_NONE};
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  };
  // The manager's own window names itself; a manager that ended leaves the root's property behind.
  const xcb_window_t manager = checkWindowOf(screen->root);
  return manager != XCB_WINDOW_NONE && checkWindowOf(manager) == manager;
}

bool CompositingManagerRuns() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return false;
  }
  // The manager of screen 0 owns this selection, as the window manager specification says.
  const xcb_atom_t selection = Atom(connection, "_NET_WM_CM_S0");
  if (selection == XCB_ATOM_NONE) {
    return false;
  }
  const XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace velatrix
