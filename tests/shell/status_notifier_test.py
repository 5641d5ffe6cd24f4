#!/usr/bin/python3
"""The program's icon with a StatusNotifierItem host.

A private session bus (dbus-daemon --session) carries a watcher of our own
that says a host is registered; the program, started on an Xvfb of its own
with that bus, registers its item there. The test reads the item's
properties and its exported menu (the tray menu's ten items, captions, check
mark and enabled states), clicks the block item through the menu and sees
the check mark and caption follow, and calls Activate and ContextMenu, which
open the program's menu at the cursor.

Usage: status_notifier_test.py PROGRAM DATA_DIR. Exit status 0 when every
check holds, 77 when a tool is missing, 1 otherwise.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

try:
    import dbus
    import dbus.service
    import dbus.mainloop.glib
    from gi.repository import GLib
except ImportError as e:  # the packages python3-dbus and python3-gi
    print("missing:", e)
    sys.exit(77)

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        self.items = []
        self.bus_name = dbus.service.BusName(WATCHER, bus)
        super().__init__(bus, "/StatusNotifierWatcher")

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its service, or its object path on its own connection.
        if service.startswith("/"):
            self.items.append(sender + service)
        else:
            self.items.append(service + "/StatusNotifierItem")
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    # Qt reads the host's property through an interface made from the
    # introspection data, so the properties must be in it.
    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
    def Introspect(self):
        return """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
</node>"""

    def _props(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self._props()[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._props()


def wait_for(pred, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if pred():
            return True
        time.sleep(0.05)
    return False


def run_watcher(address):
    """The watcher alone, in a process of its own, so that the test's
    blocking calls never hold up the program's calls to it."""
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    watcher = Watcher(bus)  # noqa: F841 (kept alive by the loop)
    GLib.MainLoop().run()


def menu_items(menu_obj):
    _, layout = menu_obj.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
    return [(int(c[0]), dict(c[1])) for c in layout[2]]


def visible_program_windows(env):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "morvek-zefra"],
                       env=env, capture_output=True, text=True)
    return [w for w in r.stdout.split() if w]


def main():
    if sys.argv[1] == "--watcher":
        run_watcher(sys.argv[2])
        return 0
    program, data = sys.argv[1], sys.argv[2]
    for tool in ("dbus-daemon", "Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(tool, "is not installed (scripts/setup installs it)")
            return 77
    tmp = tempfile.mkdtemp()
    children = []
    try:
        app = os.path.join(tmp, "lib", "morvek-zefra")
        share = os.path.join(tmp, "share", "morvek-zefra")
        os.makedirs(app)
        os.makedirs(share)
        os.makedirs(os.path.join(tmp, "home"))
        runtime = os.path.join(tmp, "run")
        os.makedirs(runtime, mode=0o700)
        shutil.copy(program, os.path.join(app, "morvek-zefra"))
        for f in ("Kovrin.ini", "Favoritos.xml", "leeme.htm"):
            shutil.copy(os.path.join(data, f), app)
        shutil.copy(os.path.join(data, "RV1960n.xml"), share)

        bus_proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, text=True)
        children.append(bus_proc)
        address = bus_proc.stdout.readline().strip()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                                 "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        children.append(xvfb)
        display = ":" + xvfb.stdout.readline().strip()

        watcher_proc = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--watcher", address])
        children.append(watcher_proc)
        bus = dbus.bus.BusConnection(address)
        if not wait_for(lambda: bus.name_has_owner(WATCHER), 10):
            check(False, "the watcher never came up")
            return 1
        watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher", introspect=False)

        def registered():
            return [str(s) for s in watcher.Get(WATCHER, "RegisteredStatusNotifierItems",
                                                dbus_interface=dbus.PROPERTIES_IFACE)]

        env = dict(os.environ)
        for var in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "XAUTHORITY"):
            env.pop(var, None)
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS=address,
                   XDG_RUNTIME_DIR=runtime, HOME=os.path.join(tmp, "home"),
                   XDG_CONFIG_HOME=os.path.join(tmp, "config"))
        prog = subprocess.Popen([os.path.join(app, "morvek-zefra")], env=env, cwd=os.path.join(tmp, "home"))
        children.append(prog)

        if not wait_for(registered, 15):
            check(False, "the program never registered its item")
            return 1
        entry = registered()[0]
        service, path = entry[:entry.index("/")], entry[entry.index("/"):]
        item = bus.get_object(service, path, introspect=False)
        props = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
        tooltip = props.get("ToolTip")
        check(tooltip is not None and str(tooltip[2]) == "Morvek Zefra", "tooltip title: %r" % (tooltip,))
        check(str(props.get("Status")) == "Active", "status: %r" % props.get("Status"))
        pixmaps = props.get("IconPixmap", [])
        check(len(pixmaps) > 0 or str(props.get("IconName", "")) != "", "the item has no icon")
        menu_path = str(props.get("Menu", ""))
        check(menu_path not in ("", "/"), "the item exports no menu")

        menu = bus.get_object(service, menu_path, introspect=False)
        items = menu_items(menu)
        print("menu items:", len(items))
        expected = [
            ("_Bloquear desplegado", "checkmark", 0, True),
            ("_Opciones...", "", None, True),
            ("separator", None, None, None),
            ("Envienos sus comentarios", "", None, True),
            ("Visitenos en el Internet", "", None, True),
            ("separator", None, None, None),
            ("_Ayuda de Morvek Zefra...", "", None, True),
            ("Acerca de...", "", None, True),
            ("separator", None, None, None),
            ("_Terminar", "", None, True),
        ]
        check(len(items) == len(expected), "menu has %d items: %r" % (len(items), items))
        for (ident, p), (label, toggle, state, enabled) in zip(items, expected):
            if label == "separator":
                check(str(p.get("type", "")) == "separator", "item %d is not a separator: %r" % (ident, p))
                continue
            check(str(p.get("label", "")) == label, "label %r, expected %r" % (p.get("label"), label))
            check(bool(p.get("enabled", True)) == enabled, "%s enabled %r" % (label, p.get("enabled")))
            check(bool(p.get("visible", True)), "%s hidden" % label)
            check(str(p.get("toggle-type", "")) == toggle, "%s toggle %r" % (label, p.get("toggle-type")))
            if state is not None:
                check(int(p.get("toggle-state", -1)) == state, "%s state %r" % (label, p.get("toggle-state")))

        # The host runs an item as the user chose it: blocking checks the item
        # and turns its caption into the one that resumes.
        block_id = items[0][0]
        menu.Event(block_id, "clicked", dbus.String("", variant_level=1), dbus.UInt32(0), dbus_interface=MENU)

        def blocked():
            first = menu_items(menu)[0][1]
            return int(first.get("toggle-state", 0)) == 1 and str(first.get("label")) == "_Reiniciar desplegado"

        check(wait_for(blocked, 5), "blocking through the exported menu: %r" % (menu_items(menu)[0],))

        # Activate (left click) and ContextMenu (right click) open the menu.
        for method in ("Activate", "ContextMenu"):
            check(not visible_program_windows(env), "a window is open before %s" % method)
            getattr(item, method)(dbus.Int32(600), dbus.Int32(400), dbus_interface=ITEM)
            check(wait_for(lambda: visible_program_windows(env), 5), "%s opened no menu" % method)
            subprocess.run(["xdotool", "key", "Escape"], env=env)
            wait_for(lambda: not visible_program_windows(env), 5)

        check(prog.poll() is None, "the program ended")
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.send_signal(signal.SIGTERM)
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
        shutil.rmtree(tmp, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
