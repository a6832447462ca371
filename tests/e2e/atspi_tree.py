"""Prints the accessibility tree of every application on the session's AT-SPI bus as JSON lines:
{"depth": 2, "role": "push button", "name": "OK", "showing": true}, with a field's text as "text".
Run with Debian's own Python, which has the GObject bindings."""

import json

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402  (after the version is chosen)

DEEPEST = 40
# The roles of a line of text the user edits.
FIELDS = ("text", "entry")


def walk(node, depth):
    showing = node.get_state_set().contains(Atspi.StateType.SHOWING)
    role = node.get_role_name()
    line = {"depth": depth, "role": role, "name": node.get_name(), "showing": showing}
    if role in FIELDS and node.get_text_iface() is not None:
        line["text"] = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    print(json.dumps(line, ensure_ascii=False))
    if depth < DEEPEST:
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), depth + 1)


desktop = Atspi.get_desktop(0)
for index in range(desktop.get_child_count()):
    walk(desktop.get_child_at_index(index), 0)
