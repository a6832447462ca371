"""Waits on the session's AT-SPI bus for a menu item to take the focus, and prints the names of
its menu's items as one JSON list. A screen reader learns of a popup menu this way: Qt lists
popups among no application's children. Says "ready" on its first line once it listens. Run
with Debian's own Python, which has the GObject bindings."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402  (after the version is chosen)


def focused(event):
    item = event.source
    if event.detail1 != 1 or item.get_role_name() != "menu item":
        return
    menu = item.get_parent()
    print(json.dumps([menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())],
                     ensure_ascii=False), flush=True)
    Atspi.event_quit()


listener = Atspi.EventListener.new(focused)
listener.register("object:state-changed:focused")
GLib.timeout_add_seconds(int(sys.argv[1]) if len(sys.argv) > 1 else 60, Atspi.event_quit)
print("ready", flush=True)
Atspi.event_main()
