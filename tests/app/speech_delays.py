"""Measures how soon Orca says what the window shows: for each page and result, the time from the
moment the window shows the words to the SPEECH OUTPUT line of Orca's debug file that says them (by
the line's own time stamp); and, in the same runs, Orca's own delay for a plain Tab. Not a test: it
records, and `summary` reports.

The window shows the words when the status band under the page shows them. The moment taken is the
first of these that applies (each record names it):
  pixels:          the first change since the key of the band's pixels on the screen (read every
                   10 ms) to the picture the band has once the window is no longer busy, where the
                   band's name, read then, is part of what Orca said and no dialog covers the band;
  pixels-notified: the same, to the picture the band had as the window's notification with the
                   words showed (it comes 0.15 s after the band at least): for a band that says
                   other words by then, or whose name is held (a busy window's band, which has the
                   focus meanwhile, reads as it did when it took it);
  name:            the band's name changing to words Orca said, the name read from the event's
                   source as the event is taken in (the event's data is the object, not its name);
  notification:    the window's notification with the words, as it shows;
  key:             the key that asked for them (the band showed the words already).
  tab:             Orca's own delay: with Orca idle, a Tab that only moves the focus, from the key
                   to Orca's line that names the newly focused control.
A key's moment is when xdotool has sent it: it ends some 20 ms after the key.

Usage: speech_delays.py PID update|grid ORCA_DEBUG_FILE DELAYS_FILE
         drives one run by keys alone, as screen_reader.py does, and appends a line
         "KIND MILLISECONDS MARK LOAD" per page, result and Tab to DELAYS_FILE (a
         line with "-" and "unsaid" for what Orca did not say within 300 s, one with "ended" for a
         drive that ended early);
       speech_delays.py summary DELAYS_FILE
         prints a markdown table: per kind the count, median and maximum, how many Orca did not
         say, how far the median is from Orca's Tab delay, and what marked the showing; then the
         drives that ended early and the machine's load meanwhile.
  update: page 2, the recognition's result with page 3, the update's result, page 4, the
          restore's result;
  grid:   page 2, the recognition's result with page 3, page 5, SAVE's result after a check cell
          was toggled, and page 4 with the failure of its lookup (nothing archived);
  each button pressed after a plain Tab, measured, on the way to it."""
import ctypes
import ctypes.util
import datetime
import os
import re
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
if sys.argv[1:2] != ["summary"]:
    import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
    import screen_reader as reader  # noqa: E402

# How the table names each kind.
LABELS = {"recognition": "recognition's result (with page 3)", "update": "update's result",
          "restore": "restore's result", "save": "save's result",
          "failure": "failure (page 4's lookup, nothing archived)", "tab": "Tab (Orca's own delay)"}
STAMPED = re.compile(r"^(\d\d:\d\d:\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\{", re.M | re.S)
named = []  # (time, text): the status band's names, each read as its change was taken in
notified = []  # (time, text): the window's notifications as they showed


def words(text):
    return " ".join(str(text or "").split())


def on_name(event):
    try:
        # The event's data is the object itself, not its new name: the name is asked for.
        if event.source.getRole() == bus.pyatspi.ROLE_STATUS_BAR:
            named.append((time.time(), words(event.source.name)))
    except Exception:  # gone meanwhile
        pass


def on_showing(event):
    try:
        if event.detail1 and event.source.getRole() == bus.pyatspi.ROLE_NOTIFICATION:
            notified.append((time.time(), words(" ".join(child.name or "" for child in event.source))))
    except Exception:  # gone meanwhile
        pass


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Screen(threading.Thread):
    """A rectangle of the display, read by the X library itself (a tool started per read would take
    longer than the period), on a connection and a thread of its own. `changes` has (time, digest)
    for each read that differs from the one before, timed as it was asked for."""
    PERIOD = 0.01
    ALL_PLANES = 0xFFFFFFFF
    Z_PIXMAP = 2

    def __init__(self, x, y, width, height):
        super().__init__(daemon=True)
        self.xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XGetImage.restype = ctypes.POINTER(XImage)
        self.xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            raise bus.Failed("the display does not open for the band's pixels")
        self.root = self.xlib.XDefaultRootWindow(self.display)
        self.area = (x, y, width, height)
        self.changes = []
        self.lock = threading.Lock()

    def digest(self):
        with self.lock:
            image = self.xlib.XGetImage(self.display, self.root, *self.area, self.ALL_PLANES, self.Z_PIXMAP)
            if not image:
                return None
            data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
            self.xlib.XDestroyImage(image)
        return hash(data)

    def run(self):
        last = None
        while True:
            at = time.time()
            now = self.digest()
            if now != last:
                self.changes.append((at, now))
                last = now
            time.sleep(self.PERIOD)

    def first_change_to(self, digest, since):
        """The time of the first read since `since` that turned the rectangle to `digest`."""
        shown = None
        for at, now in self.changes:
            if at >= since and now == digest and shown != digest:
                return at
            shown = now
        return None

    def at(self, moment):
        """The digest the rectangle had at `moment`."""
        return next((now for at, now in reversed(self.changes) if at <= moment), None)


def extents(o):
    e = o.queryComponent().getExtents(bus.pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def record(out, kind, ms, mark):
    """Appends "KIND MILLISECONDS MARK LOAD" to `out`: LOAD is the machine's load average over a minute."""
    with open("/proc/loadavg", encoding="ascii") as f:
        load = f.read().split()[0]
    with open(out, "a", encoding="utf-8") as f:
        f.write(f"{kind} {ms} {mark} {load}\n")


class Delays:
    def __init__(self, w, debug, out):
        self.w = w
        self.debug = debug
        self.out = out
        self.band = bus.eventually("the status band", lambda: next(
            (o for o in bus.showing(w.main()) if o.getRole() == bus.pyatspi.ROLE_STATUS_BAR), None))
        self.screen = Screen(*extents(self.band))
        self.screen.start()

    def utterances(self):
        today = datetime.date.today()
        with open(self.debug, encoding="utf-8", errors="replace") as f:
            found = STAMPED.findall(f.read())
        return [(datetime.datetime.combine(today, datetime.time.fromisoformat(stamp)).timestamp(), " ".join(u.split()))
                for stamp, u in found]

    def heard(self, kind, what, before, said):
        """The first utterance after the `before` first ones for which `said` holds: (time, words).
        One never said is recorded as such: the worst delay of all."""
        try:
            return bus.eventually(f"Orca to say {what}", lambda: next(
                ((t, u) for t, u in self.utterances()[before:] if said(u)), None), bus.RESULT_LIMIT)
        except bus.Failed:
            record(self.out, kind, "-", "unsaid")
            raise

    def record(self, kind, delay, mark, told=""):
        record(self.out, kind, round(delay * 1000), mark)
        print(f"{kind}: {delay:.2f} s from the {mark}{told}")

    def band_picture(self, said):
        """The band's picture while its name is part of `said`, the window not busy; None where it
        shows other words by then or a dialog covers it."""
        w = self.w
        bus.eventually("the window not busy", lambda: w.dialog() or bus.states(w.close).contains(
            bus.pyatspi.STATE_ENABLED), bus.RESULT_LIMIT)
        band = extents(self.band)
        if any(overlap(band, extents(d)) for d in w.windows()[1:]):
            return None
        for _ in range(5):
            # The same picture on both sides of the name: the name is what it shows.
            before = self.screen.digest()
            name = words(self.band.name)
            if before == self.screen.digest():
                return before if name and name in said else None
        return None

    def step(self, kind, pattern, action):
        """Runs `action`, waits until Orca says `pattern`, and records the delay from the showing."""
        start = time.time()
        before = len(self.utterances())
        action()
        pressed = time.time()
        said_at, said = self.heard(kind, f"/{pattern}/", before, lambda u: re.search(pattern, u))

        def first(seen):
            return next((t for t, text in seen if start <= t <= said_at and text and text in said), None)

        by_name, by_notification = first(named), first(notified)
        # The band's picture of the words: the one it shows while its name says them, else the one it
        # showed as the notification with them showed (which comes 0.15 s after the band at least).
        pictures = [("pixels", self.band_picture(said))]
        if by_notification is not None:
            pictures.append(("pixels-notified", self.screen.at(by_notification)))
        marks = [(mark, self.screen.first_change_to(picture, start))
                 for mark, picture in pictures if picture is not None]
        marks += [("name", by_name), ("notification", by_notification), ("key", pressed)]
        mark, shown = next((mark, t) for mark, t in marks if t is not None)
        # The other marks beside it: what a band whose name is held tells later than the screen.
        others = {"key": pressed, "name": by_name, "notification": by_notification}
        told = "".join(f", {what} {t - shown:+.2f} s" for what, t in others.items() if t is not None and what != mark)
        self.record(kind, said_at - shown, mark, f"{told}: '{said}'")

    def tab(self, orca):
        """Orca's own delay for a key that only moves the focus, taken in while it is idle."""
        w = self.w
        orca.listened()
        here = w.focused()
        before = len(self.utterances())
        w.key("Tab")
        pressed = time.time()
        focus = bus.eventually("the focus to move on", lambda: (
            lambda f: f if f is not None and not bus.same(f, here) else None)(w.focused()))
        name = words(focus.name)
        said_at, said = self.heard("tab", f"the new focus '{name}'", before, lambda u: name in u)
        self.record("tab", said_at - pressed, "key", f": '{said}'")


def press(w, orca, d, what, wanted):
    d.tab(orca)
    w.tab_to(what, wanted)
    orca.listened()
    return lambda: w.key("space")


def start(w, orca, d):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    d.step("page", r"^DEVICE RECOGNITION\. ", press(w, orca, d, "NEXT", bus.button("NEXT")))
    d.step("recognition", r"^FIRMWARE UPDATE\. Device recognized", press(w, orca, d, "NEXT", bus.button("NEXT")))


def update_run(w, orca, d):
    start(w, orca, d)
    bus.eventually("YES focused", lambda: bus.button("YES")(w.focused()), bus.RESULT_LIMIT)
    orca.listened()
    w.key("Return")
    bus.eventually("the save dialog's file name focused",
                   lambda: w.dialog() and w.focused() and w.focused().getRole() == bus.pyatspi.ROLE_TEXT)
    orca.listened()
    d.step("update", r"Firmware updated successfully", lambda: bus.key("Return"))
    bus.eventually("the question and the save dialog closed", lambda: w.dialog() is None)
    shortcut = press(w, orca, d, "page 4's shortcut", lambda o: bus.button(r".*RESTORE.*")(o) and o.name != "RESTORE")
    d.step("page", r"^FIRMWARE RESTORE\. ", shortcut)
    d.step("restore", r"Firmware restored successfully", press(w, orca, d, "RESTORE", bus.button("RESTORE")))


def grid_run(w, orca, d):
    start(w, orca, d)
    d.step("page", r"^DEVICE SETTING\. ", press(w, orca, d, "NEXT", bus.button("NEXT")))
    w.tab_to("a check cell of the grid", bus.role(bus.pyatspi.ROLE_CHECK_BOX))
    w.key("space")
    d.step("save", r"saved successfully", press(w, orca, d, "SAVE", bus.button("SAVE")))
    # Its page 4 finds nothing archived: the page comes with the lookup's failure.
    d.step("failure", r"^FIRMWARE RESTORE\. Failed", press(w, orca, d, "page 4", bus.button("FIRMWARE RESTORE")))


def summary(path):
    delays, marks, ended, loads = {}, {}, {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, ms, mark, load = line.split()
            loads.append(float(load))
            if mark == "ended":
                ended[kind] = ended.get(kind, 0) + 1
                continue
            marks.setdefault(kind, {}).setdefault(mark, 0)
            marks[kind][mark] += 1
            delays.setdefault(kind, []).extend([] if ms == "-" else [int(ms) / 1000])
    tab = statistics.median(delays["tab"]) if delays.get("tab") else None
    print("| kind | count | median | max | not said | median - Tab's | shown by |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    for kind in sorted(delays, key=lambda k: k == "tab"):
        values = delays[kind]
        median = statistics.median(values) if values else None
        unsaid = marks[kind].pop("unsaid", 0)
        beside = "" if kind == "tab" or tab is None or median is None else f"{median - tab:+.2f} s"
        figures = f"{median:.2f} s | {max(values):.2f} s" if values else "- | -"
        shown = ", ".join(f"{mark} {count}" for mark, count in marks[kind].items())
        print(f"| {LABELS.get(kind, kind)} | {len(values)} | {figures} | {unsaid} | {beside} | {shown} |")
    if ended:
        print("\ndrives that ended early (what they did not reach is missing above): "
              + ", ".join(f"{run} {count}" for run, count in ended.items()))
    print(f"\nthe load average over a minute as each was recorded: median {statistics.median(loads):.1f}, "
          f"{min(loads):.1f} to {max(loads):.1f}, on {os.cpu_count()} cores")


def main():
    if sys.argv[1] == "summary":
        summary(sys.argv[2])
        return 0
    pid, run, debug, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    bus.pyatspi.Registry.registerEventListener(bus.on_event, "object:state-changed:focused")
    bus.pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    bus.pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    orca = reader.Orca(debug)
    w = bus.Window(pid)
    try:
        {"update": update_run, "grid": grid_run}[run](w, orca, Delays(w, debug, out))
        w.press("the close button", lambda o: bus.same(o, w.close))
    except (bus.Failed, bus.GLib.Error) as failure:  # the latter: a call the window did not answer in time
        record(out, run, "-", "ended")
        print(f"{run}: {failure}; Orca last said {orca.said()[-8:]}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
