"""Drives the demo by the keyboard alone (xdotool) and reads it as a screen reader does, through
the accessibility bus (pyatspi): the focused object's name and role after every key, the page's
texts, and the results the window announces.

Usage: accessibility_bus.py PID update|grid
  update: page 1, the window idle on page 2 (no wake-up with the bridge on), recognition, the
          update (YES on the new-firmware question, the save dialog given a file that is there and
          its question whether to replace it answered Yes; page 3's read-only path of the image
          neither found focused nor told to take the focus meanwhile), the restore on page 4, a
          language change by the flag, and the close;
  grid:   page 1, About pressed through its action (answered at once while the box opens) and
          closed by Escape, recognition, page 5's settings grid: named, entered by Tab at its first
          cell, a help cell pressed through its action as About, a check cell reached by Tab and
          toggled by space with the focus kept on it, SAVE, the close.
Exits 0 when every step reads as it should, 1 with the step that did not, 77 without pyatspi."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(77)

# Generous bounds: each wait polls and ends as soon as its condition holds.
LIMIT = 90.0
RESULT_LIMIT = 300.0
MAX_TABS = 40
# A question the window answers late is asked at most this many times in all: under heavy load a
# single reply can miss the library's time-out while the window is idle.
ASKS = 3


class Failed(Exception):
    pass


announced = []  # (event type, the source's name, the event's text)
gained_focus = [None]  # the object that last said it took the focus
focus_gains = []  # every object that said it took the focus, in turn


def on_event(event):
    try:
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1:
                gained_focus[0] = event.source
                focus_gains.append(event.source)
            return
        # A result is said by a notification that shows, in a label inside it.
        if event.type.startswith("object:state-changed:showing") and not event.detail1:
            return
        name = patiently(lambda: event.source.name or " ".join(child.name or "" for child in event.source))
        announced.append((event.type, name, str(event.any_data or "")))
    except Exception:  # the source may be gone by now
        pass


polls = []  # called on every pass of a wait while listed: what a poll of the window finds


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    for poll in polls:
        poll()


def late_reply(error):
    """Whether `error` is the accessibility library's time-out on a call (no reply within its
    800 ms), not an answer that something is wrong."""
    return (isinstance(error, GLib.GError) and error.domain == "atspi_error"
            and "Did not receive a reply" in (error.message or ""))


def patiently(question):
    """`question()`, asked again on a late reply, at most ASKS times in all; any other error at once."""
    for asked in range(1, ASKS + 1):
        try:
            return question()
        except GLib.GError as error:
            if asked == ASKS or not late_reply(error):
                raise


def wording(what):
    """The words of a message that may be built only when it is said: a string or a function."""
    return what() if callable(what) else what


def focus_off_frame_extras(w, what):
    """Off the flag, About and X once the page's controls take input again: a control of the page."""
    extra = lambda o: button(r".*English.*")(o) or button(r"\?|About.*")(o) or same(o, w.close)
    return eventually(f"the focus on a control of the page {what}",
                      lambda: (lambda o: o and not extra(o) and o)(w.focused()))


def eventually(what, condition, limit=LIMIT):
    """Polls `condition` until it gives a true value, which it returns; a poll that raises (a late
    reply among them) counts as not yet. `what` may be a function: its message, built on failure."""
    end = time.monotonic() + limit
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # objects come and go while the window changes
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failed(f"not within {limit:.0f} s: {wording(what)}")
        time.sleep(0.1)


def key(names):
    """Presses each key of `names` (separated by spaces) in turn, at once."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names.split()], check=True, timeout=60)


def same(a, b):
    return a is not None and b is not None and a.path == b.path


def states(o):
    return patiently(o.getState)


def children(o):
    return patiently(lambda: list(o))


def name_of(o):
    return patiently(lambda: o.name)


def role_of(o):
    return patiently(o.getRole)


def showing(root, limit=3000):
    found = []

    def walk(o, depth):
        if len(found) >= limit or depth > 20:
            return
        if depth > 0 and not states(o).contains(pyatspi.STATE_SHOWING):
            return
        found.append(o)
        for child in children(o):
            if child is not None:
                walk(child, depth + 1)

    walk(root, 0)
    return found


def text_of(o):
    def ask():
        try:
            t = o.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return ""

    return patiently(ask)


def wakeups(pid):
    """The voluntary context switches of every thread of `pid` so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                total += sum(int(line.split()[1]) for line in status if line.startswith("voluntary_ctxt_switches"))
        except OSError:  # a thread that ended
            pass
    return total


def idles(pid, span=2.0):
    """The window, left alone with the bridge on and a screen reader listening, wakes not once over
    `span` seconds, once the tail of what it did before has passed (up to LIMIT seconds)."""
    with open(f"/proc/{pid}/maps") as maps:
        if "libtsan" in maps.read():
            print("the idle check left to the other builds: ThreadSanitizer's own thread wakes ten times a second")
            return
    end = time.monotonic() + LIMIT
    while True:
        before = wakeups(pid)
        time.sleep(span)
        woke = wakeups(pid) - before
        if woke == 0:
            return
        if time.monotonic() > end:
            raise Failed(f"the idle window still woke {woke} times in {span:.0f} s after {LIMIT:.0f} s")


def describe(o):
    """Role and name, for a message: a late reply, asked again in vain, leaves a placeholder."""
    try:
        return patiently(lambda: f"{o.getRoleName()} '{o.name}'")
    except GLib.GError as error:
        if not late_reply(error):
            raise
        return "an object that answered too late to be described"


class Window:
    def __init__(self, pid):
        self.pid = pid
        self.close = None
        self.app = eventually("the demo on the accessibility bus", self.find_app)
        self.close = eventually("the close button", lambda: next(
            (o for o in showing(self.main()) if button(r"(?i)x|close")(o)), None))

    def key(self, name):
        """Presses `name` once the window takes keys: a dialog on show, or the window not busy (its
        close button enabled, as the window says now: what it told of a busy period is only what
        the period changed)."""
        if self.close is not None and self.dialog() is None:
            self.until_idle()
        key(name)

    def until_idle(self):
        def takes_keys():
            self.close.clearCache()
            return states(self.close).contains(pyatspi.STATE_ENABLED)

        eventually("the window to take keys (not busy)", takes_keys, RESULT_LIMIT)

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def windows(self):
        return [w for w in children(self.app) if w is not None and states(w).contains(pyatspi.STATE_SHOWING)]

    def main(self):
        shown = self.windows()
        if not shown:
            # Seen while the window's thread answered nothing in time: named, not an IndexError.
            raise Failed("no window of the program read as showing")
        return shown[0]

    def dialog(self, title=None):
        """A shown window besides the main one; with `title`, one whose name matches it."""
        for w in self.windows()[1:]:
            if title is None or re.search(title, name_of(w) or ""):
                return w
        return None

    def focused(self):
        """The focused object as a screen reader tracks it: the one that last said it took the
        focus while it still shows; before any did, the deepest whose state says focused."""
        latest = gained_focus[0]
        try:
            if latest is not None and states(latest).contains(pyatspi.STATE_SHOWING):
                return latest
        except Exception:  # gone
            pass
        found = [o for w in self.windows() for o in showing(w)
                 if o is not w and states(o).contains(pyatspi.STATE_FOCUSED)]
        return found[-1] if found else None

    def texts(self, root=None):
        """The texts a screen reader reads on `root` (the main window by default): its labels and
        its status bar."""
        root = root or self.main()
        read = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATUS_BAR)
        return [t for t in (text_of(o) or name_of(o) for o in showing(root) if role_of(o) in read) if t]

    def named_focus(self):
        """The focused object, once there is one: named, with a role a screen reader says."""
        o = eventually("a focused object", self.focused)
        # A grid is read by its cells: the table itself may go unnamed.
        if role_of(o) in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE):
            return o
        if not name_of(o) or role_of(o) in (pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_PANEL):
            raise Failed(f"the focus is on {describe(o)}: no name or no role to say")
        return o

    def tab_to(self, what, wanted):
        """Tab until the focused object is `wanted`; every object met on the way is named."""
        for _ in range(MAX_TABS):
            here = self.named_focus()
            if patiently(lambda: wanted(here)):
                return here
            self.key("Tab")
            eventually(lambda: f"the focus to move on from {describe(here)}", lambda: not same(self.focused(), here))
        raise Failed(f"{what}: not reached by {MAX_TABS} presses of Tab")

    def press(self, what, wanted):
        o = self.tab_to(what, wanted)
        self.key("space")
        return o

    def next_page(self, what, action):
        """Runs `action` and waits for the main window's texts to change: the next page's texts."""
        before = self.texts()
        action()
        return eventually(f"{what}: its texts", lambda: (lambda t: t and t != before and t)(self.texts()))

    def result(self, phrase, answer=None, limit=RESULT_LIMIT):
        """Waits until `phrase` is announced (a name or text change event) and on the status band;
        `answer`, when given, is called on each pass to answer a dialog on the way."""
        def said():
            if answer:
                answer()
            events = any(phrase in name or phrase in data for _, name, data in announced)
            return events and any(phrase in t for t in self.texts())
        eventually(f"'{phrase}' announced and shown", said, limit)


def act_at_once(w, what, o, closing_key):
    """Runs `o`'s press action as a screen reader, voice control or switch access does: the call is
    answered while the dialog it opens is still there (nothing closes it before the answer), well
    before the bus would give up on the call; `closing_key` closes the dialog then. A click run
    inside the call would keep the answer until the bus's time-out. The bound is loose: a loaded
    machine takes over a second for the round trip itself."""
    action = patiently(o.queryAction)
    names = patiently(lambda: [action.getName(i) for i in range(action.nActions)])
    index = next((i for i, n in enumerate(names) if n.lower() == "press"), None)
    if index is None:
        raise Failed(f"{describe(o)} offers no press action, only {names}")
    start = time.monotonic()
    try:
        action.doAction(index)
    except Exception as error:
        raise Failed(f"{what}: the action got no answer: {error}")
    took = time.monotonic() - start
    if took > 10.0:
        raise Failed(f"{what}: the action returned after {took:.1f} s, not at once")
    opened = eventually(f"{what}: its dialog", w.dialog)
    print(f"{what}: the action returned in {took * 1000:.0f} ms; '{name_of(opened)}' opened")
    w.key(closing_key)
    eventually(f"{what}: its dialog closed by {closing_key}", lambda: w.dialog() is None)


def button(name):
    return lambda o: role_of(o) == pyatspi.ROLE_PUSH_BUTTON and re.fullmatch(name, name_of(o) or "")


def role(r):
    return lambda o: role_of(o) == r


def first_page(w):
    texts = eventually("page 1's texts", w.texts)
    print(f"page 1 reads {texts[:3]}; focus on {describe(w.named_focus())}")
    w.next_page("page 2", lambda: w.press("NEXT", button("NEXT")))
    print(f"page 2 reads {w.texts()[:3]}")


def update(w, existing):
    """From page 2: recognition, YES on the new-firmware question, the save dialog's name taken, the
    update's result. The save dialog is given `existing`, a file that is there, and its question
    whether to replace it is answered Yes. The read-only path of the image never takes the focus
    meanwhile, the duty's end included: a screen reader read the whole path each time."""
    w.press("NEXT", button("NEXT"))
    # Recognition leads to page 3, which asks whether to take the newer firmware.
    question = eventually("the new-firmware question", w.dialog, RESULT_LIMIT)
    if not name_of(question):
        raise Failed("the new-firmware question has no title")
    asked = eventually("the question's texts", lambda: w.texts(question))
    if not any("1.1" in t for t in asked):
        raise Failed(f"the question does not read the new version: {asked}")
    print(f"'{name_of(question)}' reads {asked}")
    path = eventually("page 3's path of the image", lambda: next(
        (o for o in showing(w.main()) if o.getRole() == pyatspi.ROLE_TEXT and "Firmware To Update" in (o.name or "")),
        None))
    # From YES to the update's end the window is busy (the download, then the update): the path is
    # polled on every pass of a wait, as a screen reader finds the focus when a window comes back,
    # and every focus told of is kept.
    since = len(focus_gains)
    polled = []

    def poll_path():
        try:
            path.clearCache()
            if states(path).contains(pyatspi.STATE_FOCUSED):
                polled.append(time.monotonic())
        except Exception:  # the window is changing
            pass

    polls.append(poll_path)
    w.press("YES", button("YES"))
    # The save dialog comes with the file name focused. It reads the folder's files and their types
    # as it opens and as a name is given, which a sanitized build on a loaded machine takes minutes
    # for: its waits have the result's bound.
    eventually("the save dialog's file name focused",
               lambda: w.dialog() and w.focused() and w.focused().getRole() == pyatspi.ROLE_TEXT, RESULT_LIMIT)
    band_reads_as_shown(w, "under the save dialog", "Device recognized successfully. Ready for FIRMWARE UPDATE")
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "20", existing], check=True, timeout=60)
    key("Return")
    # The question whether to replace the file comes with its No focused; its Yes by its mnemonic.
    eventually("the question whether to replace the file", lambda: button(r"&?No")(w.focused()), RESULT_LIMIT)
    key("y")
    eventually("the save dialog and its question closed", lambda: w.dialog() is None, RESULT_LIMIT)
    w.result("Firmware updated successfully")
    w.until_idle()
    pump()
    polls.remove(poll_path)
    heard = [o for o in focus_gains[since:] if same(o, path)]
    if polled or heard:
        raise Failed(f"the image's read-only path had the focus through the update: found focused for "
                     f"{polled[-1] - polled[0] if polled else 0:.1f} s, told to take it {len(heard)} times")


def band_reads_as_shown(w, when, shown):
    """The status band's name, as a client holds it (kept by the events it heard) and as the window
    gives it now, is `shown`, the message on the screen: a reader's command that reads the status
    bar says what the screen shows, dialogs open or not."""
    band = eventually("the status band", lambda: next((o for o in showing(w.main())
                                                       if o.getRole() == pyatspi.ROLE_STATUS_BAR), None))
    held = name_of(band)
    band.clearCache()
    now = name_of(band)
    if held != shown or now != shown:
        raise Failed(f"{when}: the status band is held as '{held}' and reads '{now}', not '{shown}'")


def update_run(w):
    first_page(w)
    idles(w.pid)
    with tempfile.TemporaryDirectory() as folder:
        made.append(folder)
        existing = os.path.join(folder, "existing.img")
        with open(existing, "w") as image:
            image.write("an image the update replaces\n")
        update(w, existing)
    print(f"updated; focus on {describe(w.named_focus())}")

    w.next_page("page 4", lambda: w.press("page 4's shortcut", lambda o: button(r".*RESTORE.*")(o)
                                          and o.name != "RESTORE"))
    w.press("RESTORE", button("RESTORE"))
    w.result("Firmware restored successfully")
    print(f"restored; focus on {describe(focus_off_frame_extras(w, 'after the restore'))}")

    flag = w.press("the flag", button(r".*English.*"))
    languages = eventually("the language dialog", lambda: w.dialog() and w.dialog().name and w.dialog())
    radios = eventually("its languages", lambda: [o for o in showing(languages)
                                                  if o.getRole() == pyatspi.ROLE_RADIO_BUTTON])
    names = [name_of(o) for o in radios]
    if len(radios) != 11 or not all(names):
        raise Failed(f"the language dialog reads {names}, not eleven named languages")
    for _ in range(12):
        here = w.named_focus()
        if role_of(here) == pyatspi.ROLE_RADIO_BUTTON and re.search("Deutsch|German", name_of(here)):
            break
        if role_of(here) != pyatspi.ROLE_RADIO_BUTTON:
            w.tab_to("a language", role(pyatspi.ROLE_RADIO_BUTTON))
            continue
        w.key("Down")
        eventually("the next language", lambda: not same(w.focused(), here))
    else:
        raise Failed("German not reached with the arrow keys")
    w.key("space")
    w.press("OK", button("OK"))
    eventually("the language dialog to close", lambda: w.dialog() is None)
    back = w.named_focus()
    if not same(back, flag):
        raise Failed(f"the focus went to {describe(back)}, not back to the flag")
    eventually("the flag named in German", lambda: re.search("Deutsch|German", w.named_focus().name))
    print(f"in German: the flag reads '{name_of(w.named_focus())}', the page {w.texts()[:3]}")

    w.press("the close button", lambda o: same(o, w.close))


GRIDS = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE)


def in_grid(o):
    return o is not None and o.parent is not None and o.parent.getRole() in GRIDS


def into_grid(w):
    """From page 2 to the settings page, and by Tab into its grid: the cell the focus is on."""
    w.next_page("page 3", lambda: w.press("NEXT", button("NEXT")))
    w.next_page("page 5", lambda: w.press("NEXT", button("NEXT")))
    here = w.tab_to("the settings grid", lambda o: o.getRole() in GRIDS or in_grid(o))
    if role_of(here) in GRIDS:
        # The page put the focus on the grid itself: out and in again by the keyboard.
        w.key("shift+Tab")
        eventually("the focus out of the grid", lambda: not same(w.focused(), here))
        here = w.tab_to("the settings grid's cells", in_grid)
    return here


def grid_run(w):
    first_page(w)
    about = eventually("the About button", lambda: next(
        (o for o in showing(w.main()) if button(r"About")(o)), None))
    act_at_once(w, "About by its action", about, "Escape")
    here = into_grid(w)
    cells = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX)
    table = patiently(lambda: here.parent)
    title = name_of(table)
    if not title:
        raise Failed(f"the grid {describe(table)} has no name")
    enabled = [c for c in children(table) if c is not None and role_of(c) in cells
               and states(c).contains(pyatspi.STATE_ENABLED)]
    if not enabled or not same(here, enabled[0]):
        raise Failed(f"Tab entered the grid '{title}' at {describe(here)}, not at its first cell")
    help_cell = next((c for c in children(table) if c is not None and role_of(c) == pyatspi.ROLE_PUSH_BUTTON
                      and states(c).contains(pyatspi.STATE_ENABLED)), None)
    if help_cell is None:
        raise Failed(f"the grid '{title}' has no help cell")
    act_at_once(w, f"{describe(help_cell)} by its action", help_cell, "Return")
    cell = w.tab_to("a check cell of the grid", role(pyatspi.ROLE_CHECK_BOX))
    checked = states(cell).contains(pyatspi.STATE_CHECKED)
    print(f"grid '{title}': entered at {describe(here)}; {describe(cell)}, checked {checked}")
    w.key("space")
    eventually(lambda: f"{describe(cell)} toggled by space",
               lambda: states(cell).contains(pyatspi.STATE_CHECKED) != checked)
    grid = patiently(table.queryTable)
    row_name = patiently(lambda: grid.getAccessibleAt(grid.getRowAtIndex(cell.getIndexInParent()), 1).name)
    eventually(lambda: f"the focus on the toggled {describe(cell)}, named after its row '{row_name}'",
               lambda: same(w.named_focus(), cell) and cell.name == row_name, 5.0)
    w.press("SAVE", button("SAVE"))
    w.result("Device setting saved successfully")
    if states(cell).contains(pyatspi.STATE_CHECKED) == checked:
        raise Failed(f"{describe(cell)} reads as before its change once saved")
    # Nothing is left to save, so SAVE refuses the focus: it is on a cell, never the table alone.
    eventually("the focus on a cell of the grid after SAVE", lambda: in_grid(w.focused()), 5.0)
    print(f"saved; focus on {describe(w.named_focus())}")
    w.press("the close button", lambda o: same(o, w.close))


FOCUS = "object:state-changed:focused"


def late_run(w):
    """A reader that starts listening to focus events while a cell of the grid has the focus is
    told of that cell at once, as a reader there from the start was."""
    first_page(w)
    cell = into_grid(w)
    pyatspi.Registry.registerEventListener(on_event, FOCUS)
    told = eventually("the focus told to a reader listening late", lambda: focus_gains and focus_gains[0])
    if not same(told, cell):
        raise Failed(f"a reader listening late, with the focus on {describe(cell)}, was told of {describe(told)}")
    print(f"a reader listening late was told of {describe(told)}")
    w.press("the close button", lambda o: same(o, w.close))


def listen(focus=True):
    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:text-changed:insert", "object:announcement",
                                           "object:state-changed:showing", *([FOCUS] if focus else []))


made = []  # the temporary folders the driver made


def end_by_signal(number, _):
    """Ended by a signal (the test's own time limit among them), the driver still removes what it
    made: the test's temporary folder must be empty after it. At once, wherever the signal came."""
    for folder in made:
        shutil.rmtree(folder, ignore_errors=True)
    sys.stdout.flush()
    os._exit(128 + number)


def main():
    pid, run = int(sys.argv[1]), sys.argv[2]
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, end_by_signal)
    # The late run's driver starts deaf to the focus: it finds it by the objects' states.
    listen(focus=run != "late")
    try:
        w = Window(pid)
        {"update": update_run, "grid": grid_run, "late": late_run}[run](w)
    except Failed as failure:
        print(f"{run}: {failure}")
        try:
            print(f"the focus was on {describe(w.focused())}; the main window read {w.texts()}")
        except Exception:
            pass
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
