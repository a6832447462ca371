"""Chinese typed into a page through a real input method, as a user of a Chinese desktop types it:
fcitx5 and ibus with their pinyin, each on X11 and on Wayland, on a session bus of the test's own."""

import contextlib
import glob
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from harness import Display, Velatrix, WaylandDisplay, page_file, wait_for, write

TYPED = "nihao"
CHINESE = "你好"
# The page notes whether an input method composes in a field, as it does from the first letter.
FIELDS = ("<input id=field autofocus style='font-size:40px;width:500px;margin:40px'>"
          "<input id=secret type=password style='font-size:40px;width:500px;margin:0 40px'>"
          "<script>composing = false; for (const input of [field, secret])"
          " input.addEventListener('compositionstart', () => composing = input.id)</script>")
QT_PLUGINS = "/usr/lib/*/qt6/plugins/platforminputcontexts/"


def bus_call(env, destination, path, method, *arguments):
    """What dbus-send prints of a call's answer on the session bus of `env`."""
    return subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method,
                           *arguments], env=env, capture_output=True, text=True, check=False, timeout=20).stdout


def has_owner(env, name):
    """Whether `name` has an owner on the session bus of `env`."""
    return "boolean true" in bus_call(env, "org.freedesktop.DBus", "/", "org.freedesktop.DBus.NameHasOwner",
                                      f"string:{name}")


class Fcitx5:
    """fcitx5 with pinyin on in every field from the start, without its tray, its cloud or the
    addons the test does not need."""

    name = "fcitx5"
    # What each part of the method needs to be there: a command, or files matching a pattern.
    parts = {"fcitx5": "fcitx5", "its pinyin (fcitx5-chinese-addons)": "/usr/share/fcitx5/addon/pinyin.conf",
             "its Qt 6 plugin (fcitx5-frontend-qt6)": QT_PLUGINS + "libfcitx5platforminputcontextplugin.so"}
    program_env = {"QT_IM_MODULE": "fcitx", "GTK_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"}
    daemon_env = {}
    command = ["fcitx5", "-D", "--disable=all",
               "--enable=dbus,dbusfrontend,keyboard,pinyin,punctuation,classicui,xcb,wayland"]

    def configure(self, config):
        write(os.path.join(config, "fcitx5", "profile"),
              "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
              "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
              "[GroupOrder]\n0=Default\n")
        write(os.path.join(config, "fcitx5", "config"), "[Behavior]\nActiveByDefault=True\n")
        write(os.path.join(config, "fcitx5", "conf", "pinyin.conf"), "CloudPinyinEnabled=False\n")

    def ready(self, env):
        return has_owner(env, "org.fcitx.Fcitx5")

    def focused(self, env):
        """Whether a field has the focus with pinyin on. The plugin tells fcitx5 what its field
        can show before the focus: from then on the letters being composed go to the field."""
        return '"pinyin"' in bus_call(env, "org.fcitx.Fcitx5", "/controller",
                                      "org.fcitx.Fcitx.Controller1.CurrentInputMethod")


class IBus:
    """ibus with libpinyin as its engine, its settings in memory, without its panel."""

    name = "ibus"
    parts = {"ibus": "ibus-daemon", "its pinyin (ibus-libpinyin)": "/usr/share/ibus/component/libpinyin.xml",
             "its settings kept in memory (ibus)": "/usr/libexec/ibus-memconf",
             "Qt 6's ibus plugin (libqt6gui6)": QT_PLUGINS + "libibusplatforminputcontextplugin.so"}
    program_env = {"QT_IM_MODULE": "ibus", "GTK_IM_MODULE": "ibus", "XMODIFIERS": "@im=ibus"}
    daemon_env = {"GSETTINGS_BACKEND": "memory"}
    command = ["ibus-daemon", "--panel=disable", "--emoji-extension=disable", "--config=/usr/libexec/ibus-memconf",
               "--cache=none"]

    def configure(self, config):
        pass

    def ready(self, env):
        if not has_owner(env, "org.freedesktop.IBus"):
            return False
        self.ibus(env, "engine", "libpinyin")  # ends with 1 even when it has set the engine
        return self.ibus(env, "engine") == "libpinyin"

    def focused(self, env):
        return True  # ibus does not tell: type_pinyin makes sure

    @staticmethod
    def ibus(env, *arguments):
        return subprocess.run(["ibus", *arguments], env=env, capture_output=True, text=True, check=False,
                              timeout=20).stdout.strip()


def end(process):
    """Ends a process and everything it started."""
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)
    process.wait(timeout=10)


class InputMethodTest:
    """One input method on one display, for a test class with make_display() and focus(run)."""

    method = None

    def setUp(self):
        missing = [what for what, needed in self.method.parts.items()
                   if not (glob.glob(needed) if needed.startswith("/") else shutil.which(needed))]
        if missing:
            self.skipTest(f"{self.method.name} cannot be tried without {', '.join(missing)}")
        self.folder = tempfile.mkdtemp(prefix="velatrix-input-method-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.display = self.make_display()
        self.addCleanup(self.display.close)
        home = os.path.join(self.folder, "home")
        config = os.path.join(home, ".config")
        self.method.configure(config)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True)
        self.addCleanup(end, bus)
        with bus.stdout:
            self.env = {"DBUS_SESSION_BUS_ADDRESS": bus.stdout.readline().strip(), "HOME": home,
                        "XDG_CONFIG_HOME": config, "LANG": "zh_CN.UTF-8", "LC_ALL": None}
        env = {key: value for key, value in dict(self.display.env, **self.env).items() if value is not None}
        log = open(os.path.join(self.folder, "daemon.txt"), "w+", encoding="utf-8")
        self.addCleanup(log.close)
        daemon = subprocess.Popen(self.method.command, env=dict(env, **self.method.daemon_env), stdout=log,
                                  stderr=subprocess.STDOUT, start_new_session=True)
        self.addCleanup(end, daemon)

        def ready():
            if daemon.poll() is not None:
                log.seek(0)
                raise AssertionError(f"{self.method.name} ended with {daemon.returncode}:\n{log.read()}")
            return self.method.ready(env)
        wait_for(ready, what=f"{self.method.name} on its bus")
        self.method_env = env

    def type_pinyin(self, run):
        """Types the pinyin once the input method takes the field's keys. A first letter that
        arrives as itself is taken back and typed again: ibus gives a field its engine a moment
        after the field has the focus, and lets keys through until then."""
        def composing():
            self.display.press(TYPED[0])
            wait_for(lambda: run.evaluate("field.value"), what="the first letter in the field")
            if run.evaluate("composing"):
                return True
            self.display.press("BackSpace")
            wait_for(lambda: run.evaluate("field.value") == "", what="the letter taken back")
            return False
        wait_for(composing, what=f"{self.method.name} to compose in the field")
        self.display.press(*TYPED[1:], "space")

    def wait_for_value(self, run, field, value):
        seen = []
        try:
            wait_for(lambda: seen.append(run.evaluate(f"{field}.value")) or seen[-1] == value,
                     what=f"{value!r} in the field {field}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it held {seen[-1]!r}\n{run.stderr()}") from None

    def chinese_typed(self):
        """A run whose text field has had pinyin typed into it, once it holds the characters."""
        url = page_file(self.folder, FIELDS, "fields")
        run = Velatrix(self.display, [f"Shopappexe{{aurl:'{url}',awidth:700,aheight:300}}"],
                       extra_env=dict(self.env, **self.method.program_env))
        self.addCleanup(run.stop)
        run.wait_for_page(url, title="fields")
        self.focus(run)
        run.wait_while_running(lambda: run.evaluate("document.hasFocus() && document.activeElement.id") == "field",
                               "the field to have the keyboard")
        wait_for(lambda: self.method.focused(self.method_env), what=f"{self.method.name} in the field")
        self.type_pinyin(run)
        self.wait_for_value(run, "field", CHINESE)
        return run

    def test_pinyin_typed_into_a_field_arrives_as_chinese(self):
        self.chinese_typed()

    def test_a_password_field_gets_the_letters_themselves(self):
        # The method would show them in its window and learn them in its history.
        run = self.chinese_typed()
        run.evaluate("secret.focus()")
        wait_for(lambda: run.evaluate("document.activeElement.id") == "secret", what="the password field's focus")
        self.display.press(*TYPED, "space")
        self.wait_for_value(run, "secret", TYPED + " ")
        self.assertEqual(run.evaluate("composing"), "field")


class OnX11:
    def make_display(self):
        return Display()

    def focus(self, run):
        run.wait_for_window()
        self.display.run("xdotool", "windowfocus", "--sync", run.window)


class OnWayland:
    def make_display(self):
        return WaylandDisplay(keyboard=True)

    def focus(self, run):
        pass  # weston gives a new window the keyboard


class Fcitx5OnX11Test(OnX11, InputMethodTest, unittest.TestCase):
    method = Fcitx5()


class Fcitx5OnWaylandTest(OnWayland, InputMethodTest, unittest.TestCase):
    method = Fcitx5()


class IBusOnX11Test(OnX11, InputMethodTest, unittest.TestCase):
    method = IBus()


class IBusOnWaylandTest(OnWayland, InputMethodTest, unittest.TestCase):
    method = IBus()


if __name__ == "__main__":
    unittest.main()
