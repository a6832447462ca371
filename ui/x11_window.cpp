#include "ui/x11_window.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace velatrix {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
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

}  // namespace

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
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace velatrix
