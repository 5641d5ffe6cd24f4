#!/usr/bin/python3
"""The program as a screen reader meets it, on the accessibility bus.

Run inside a D-Bus session of its own (dbus-run-session): starts an Xvfb on a
free display, the accessibility bus launcher, trayer as the tray host and the
real program installed in a temporary prefix with a one-second interval, then
reads the program through AT-SPI alone (python3-pyatspi):

  - a passage appears as a notification with its heading and its text, its
    "showing" event arrives, the next one replacing it changes its name, it
    does not take the focus, and its close button is named and closes it when
    pressed;
  - in the options window every control has a name, the "cambiar Libro..."
    link opens the book chooser, a favourite added on its page reaches the
    favourites table, and a choice made and accepted through the
    accessibility interfaces reaches the settings file.

Exit status 0 on success, 1 on a failure, 77 when a tool is missing.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
NAMED_ROLES = {
    "push button", "toggle button", "radio button", "check box", "spin button", "combo box",
    "link", "page tab", "image", "slider", "entry", "password text", "table", "list",
}
INI = (b"; Kovrin\r\n\r\n\r\n[Fuente]\r\nFuenteVersos=Promesas\r\n\r\n[Frecuencia]\r\nSegundos=1\r\n\r\n"
       b"[ZefraWnd]\r\nDesplegado=2\r\nAutoHide=1\r\nIcono=0\r\nEstilo=3\r\nAmplitud=40\r\nPosicion=1\r\n")

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def die_with_parent():
    # The children go when the test goes, whatever ends it.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Children:
    def __init__(self):
        self.procs = []

    def start(self, args, env=None):
        p = subprocess.Popen(args, env=env, preexec_fn=die_with_parent,
                             stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        self.procs.append(p)
        return p

    def stop_all(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(3)


def wait_for(pred, seconds, step=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = pred()
        if value:
            return value
        time.sleep(step)
    return pred()


def lock_owner(n):
    try:
        with open("/tmp/.X%d-lock" % n) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def start_xvfb(children, first):
    for n in range(first, first + 70):
        p = children.start(["Xvfb", ":%d" % n, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"])
        # Our server answers, or it gives up because the display is taken.
        up = wait_for(lambda: p.poll() is not None or
                      (lock_owner(n) == p.pid and
                       subprocess.run(["xdpyinfo", "-display", ":%d" % n], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL).returncode == 0), 10)
        if up and p.poll() is None:
            return ":%d" % n
        if p.poll() is None:
            p.kill()
    return None


def x(env, *args):
    r = subprocess.run(list(args), env=env, capture_output=True, text=True)
    return r.stdout if r.returncode == 0 else None


def tray_icon(env):
    """The program's docked icon: one of its windows, tray-icon sized."""
    ids = x(env, "xdotool", "search", "--classname", "morvek-zefra") or ""
    for wid in ids.split():
        geo = x(env, "xdotool", "getwindowgeometry", "--shell", wid) or ""
        g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        if g and 16 <= int(g.get("WIDTH", 0)) <= 24 and int(g.get("Y", 999)) < 30:
            return int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + int(g["HEIGHT"]) // 2
    return None


def install(prefix, program, data):
    app = os.path.join(prefix, "lib/morvek-zefra")
    share = os.path.join(prefix, "share/morvek-zefra")
    for d in (app, share, os.path.join(prefix, "home"), os.path.join(prefix, "config")):
        os.makedirs(d, exist_ok=True)
    shutil.copy(program, os.path.join(app, "morvek-zefra"))
    shutil.copy(os.path.join(data, "RV1960n.xml"), share)
    shutil.copy(os.path.join(data, "Favoritos.xml"), app)
    shutil.copy(os.path.join(data, "leeme.htm"), app)
    with open(os.path.join(app, "Kovrin.ini"), "wb") as f:
        f.write(INI)
    return os.path.join(app, "morvek-zefra"), os.path.join(app, "Kovrin.ini"), os.path.join(app, "Favoritos.xml")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--display", type=int, default=210)
    args = parser.parse_args()

    launcher = "/usr/libexec/at-spi-bus-launcher"
    for tool in ("Xvfb", "xdpyinfo", "trayer", "xdotool"):
        if not shutil.which(tool):
            print(tool, "is not installed (scripts/setup installs it)")
            return SKIP
    if not os.access(launcher, os.X_OK):
        print(launcher, "is missing (scripts/setup installs at-spi2-core)")
        return SKIP
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("run me inside dbus-run-session")
        return SKIP

    children = Children()
    with tempfile.TemporaryDirectory() as prefix:
        try:
            return run(args, children, launcher, prefix)
        finally:
            children.stop_all()


def run(args, children, launcher, prefix):
    program, ini, favourites = install(prefix, args.program, args.data)
    display = start_xvfb(children, args.display)
    if not check(display, "no free display for Xvfb"):
        return 1
    env = dict(os.environ, DISPLAY=display)
    for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    children.start([launcher, "--launch-immediately"], env)
    children.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"],
                   env)
    time.sleep(0.5)

    # The reader's side: pyatspi finds the bus through this session.
    os.environ["DISPLAY"] = display
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError:
        print("python3-pyatspi is not installed (scripts/setup installs it)")
        return SKIP

    events = []

    def listener(event):
        try:
            events.append((event.type, event.source.getRoleName(), event.detail1))
        except Exception:  # the source may be gone already
            pass

    for kind in ("object:state-changed:showing", "object:property-change:accessible-name",
                 "object:text-changed"):
        pyatspi.Registry.registerEventListener(listener, kind)
    context = GLib.MainContext.default()

    def pump(seconds, pred=lambda: None):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
            value = pred()
            if value:
                return value
            time.sleep(0.02)
        return pred()

    def walk(node, depth=0):
        yield node
        if depth > 30:
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from walk(child, depth + 1)

    def find(node, role, name=None):
        for n in walk(node):
            try:
                if n.getRoleName() == role and (name is None or n.name == name):
                    return n
            except Exception:
                pass
        return None

    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == "Morvek Zefra":
                return a
        return None

    def showing(node):
        return node.getState().contains(pyatspi.STATE_SHOWING)

    def press(node):
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("press", "click", "Press"):
                return action.doAction(i)
        return action.doAction(0)

    env_program = dict(env, HOME=os.path.join(prefix, "home"), XDG_CONFIG_HOME=os.path.join(prefix, "config"),
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    children.start([program], env_program)

    application = pump(15, app)
    if not check(application, "the program never appeared on the accessibility bus"):
        return 1

    # A passage: a notification with its heading and its text.
    def shown_passage():
        n = find(application, "notification")
        return n if n is not None and showing(n) and n.name else None

    passage = pump(10, shown_passage)
    if not check(passage, "no passage appeared on the accessibility bus"):
        return 1
    heading = passage.name
    text = passage.queryText().getText(0, -1)
    lines = text.split("\n")
    print("passage:", heading, "|", text.replace("\n", " / "), flush=True)
    check(len(lines) >= 3, "the passage's text has no body: %r" % text)
    check(heading.startswith(lines[0]), "the heading %r does not open the text %r" % (heading, text))
    check("<" not in text and ">" not in text, "markup in the passage's text: %r" % text)
    check(not passage.getState().contains(pyatspi.STATE_FOCUSED), "the passage took the focus")
    check(pump(6, lambda: any(e[0].startswith("object:state-changed:showing") and e[1] == "notification"
                              and e[2] == 1 for e in events)),
          "no showing event for a passage")

    # The next passage replaces this one in place: its name and text change.
    check(pump(6, lambda: any(e[0].startswith("object:property-change:accessible-name") and e[1] == "notification"
                              for e in events)),
          "no name change for a replaced passage")

    close = find(passage, "push button", "Cerrar zefra")
    if check(close is not None, "the passage has no close button named \"Cerrar zefra\""):
        # The next passage comes within a second: the hiding shows in the
        # events.
        events.clear()
        press(close)
        check(pump(3, lambda: any(e[0].startswith("object:state-changed:showing") and e[1] == "notification"
                                  and e[2] == 0 for e in events)),
              "pressing the close button did not close the passage")

    # The options window, opened from the tray menu by its access key.
    icon = wait_for(lambda: tray_icon(env), 10)
    if not check(icon, "the tray icon never docked"):
        return 1
    x(env, "xdotool", "mousemove", str(icon[0]), str(icon[1]), "click", "1")
    time.sleep(0.8)  # the menu opens after the double-click time
    x(env, "xdotool", "key", "o")
    options = pump(10, lambda: find(application, "dialog", "Opciones..."))
    if not options:
        print("icon at", icon, [(c.getRoleName(), c.name) for c in application])
    if not check(options, "the options window did not open"):
        return 1

    unnamed = []
    for n in walk(options):
        try:
            role = n.getRoleName()
            if role in NAMED_ROLES and not n.name.strip():
                unnamed.append("%s in %s" % (role, n.parent.name or n.parent.getRoleName()))
        except Exception:
            pass
    check(not unnamed, "controls without a name: " + ", ".join(unnamed))
    for role, name in (("spin button", "Horas"), ("spin button", "Minutos"),
                       ("spin button", "Tiempo en pantalla"), ("image", "Icono del mensaje"),
                       ("link", "cambiar Libro...")):
        check(find(options, role, name) is not None, "no %s named %r" % (role, name))

    # The book link opens the chooser; a book chosen there becomes the source.
    link = find(options, "link", "cambiar Libro...")
    if link is not None:
        press(link)
        chooser = pump(10, lambda: find(application, "dialog", "Seleccionar Libro..."))
        if check(chooser, "the book link did not open the book chooser"):
            genesis = find(chooser, "radio button", "G\u00e9nesis")
            elegir = find(chooser, "push button", "Elegir")
            if check(genesis is not None and elegir is not None, "the chooser lacks Génesis or Elegir"):
                press(genesis)
                pump(0.5)
                press(elegir)
                check(pump(5, lambda: not showing(chooser)), "Elegir did not close the chooser")

    # A favourite added on its page, through the interfaces alone.
    tabs = find(options, "page tab list")
    page = None
    if tabs is not None:
        for i in range(tabs.childCount):
            if tabs.getChildAtIndex(i).name.strip() == "Mis favoritos":
                page = i
    if check(page is not None, "no \"Mis favoritos\" page"):
        press(tabs.getChildAtIndex(page))
        titulo = pump(3, lambda: find(options, "text", "T\u00edtulo"))
        referencia = find(options, "text", "Referencia")
        if check(titulo is not None and referencia is not None, "the favourites page lacks its named boxes"):
            titulo.queryEditableText().setTextContents("Paz que da")
            referencia.queryEditableText().setTextContents("Jn:14:27")
            adicionar = pump(3, lambda: find(options, "push button", "Adicionar"))
            if check(adicionar is not None, "no \"Adicionar\" button"):
                press(adicionar)
                check(pump(5, lambda: b"Jn:14:27" in open(favourites, "rb").read()),
                      "the favourite was not added to the table")

    display_time = find(options, "spin button", "Tiempo en pantalla")
    if display_time is not None:
        display_time.queryValue().currentValue = 7
    aceptar = find(options, "push button", "Aceptar")
    if check(aceptar is not None, "no \"Aceptar\" button"):
        press(aceptar)
        written = pump(5, lambda: open(ini, "rb").read() if b"Desplegado=7" in open(ini, "rb").read() else None)
        if check(written, "accepting did not store the display time"):
            check(b"FuenteVersos=G\xe9nesis" in written, "the chosen book was not stored: %r" % written)

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
