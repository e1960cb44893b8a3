"""Measures how soon Orca says what the window shows: for each page and result, the time from the
status band showing the words said (its name change as the bus brings it; the key that asked
for them where the band's words stayed the same) to the SPEECH OUTPUT line of Orca's debug file
that says them, by the line's own time stamp. Not a test: it records, and `summary` reports.

Usage: speech_delays.py PID update|grid ORCA_DEBUG_FILE DELAYS_FILE
         drives one run by keys alone, as screen_reader.py does, and appends a line
         "KIND MILLISECONDS" per page and result to DELAYS_FILE;
       speech_delays.py summary DELAYS_FILE
         prints the count, median and maximum per kind.
  update: page 2, the recognition's result with page 3, the update's result, page 4, the
          restore's result;
  grid:   page 2, the recognition's result with page 3, page 5, SAVE's result after a check cell
          was toggled, page 4, and RESTORE's failure (nothing archived)."""
import datetime
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
if sys.argv[1:2] != ["summary"]:
    import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
    import screen_reader as reader  # noqa: E402

STAMPED = re.compile(r"^(\d\d:\d\d:\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\{", re.M | re.S)
band = []  # (time, text): the status band's words as the bus brought them


def on_name(event):
    try:
        if event.source.getRole() == bus.pyatspi.ROLE_STATUS_BAR:
            band.append((time.time(), " ".join(str(event.any_data or event.source.name or "").split())))
    except Exception:  # gone meanwhile
        pass


class Delays:
    def __init__(self, debug, out):
        self.debug = debug
        self.out = out

    def utterances(self):
        today = datetime.date.today()
        with open(self.debug, encoding="utf-8", errors="replace") as f:
            found = STAMPED.findall(f.read())
        return [(datetime.datetime.combine(today, datetime.time.fromisoformat(stamp)).timestamp(), " ".join(u.split()))
                for stamp, u in found]

    def step(self, kind, pattern, action):
        """Runs `action`, waits until Orca says `pattern` (None: the words the status band comes to),
        and records the delay."""
        start = time.time()
        before = len(self.utterances())
        action()
        if pattern is None:
            words = bus.eventually("the status band's next words",
                                   lambda: next((w for t, w in band if t >= start and w), None), bus.RESULT_LIMIT)
            pattern = re.escape(words)

        def heard():
            return next(((t, u) for t, u in self.utterances()[before:] if re.search(pattern, u)), None)

        said_at, said = bus.eventually(f"Orca to say /{pattern}/", heard, bus.RESULT_LIMIT)
        shown = [t for t, words in band if start <= t <= said_at and words and words in said]
        delay = said_at - (shown[-1] if shown else start)
        with open(self.out, "a", encoding="utf-8") as f:
            f.write(f"{kind} {round(delay * 1000)}\n")
        print(f"{kind}: {delay:.2f} s, '{said}'")


def press(w, orca, what, wanted):
    w.tab_to(what, wanted)
    orca.listened()
    return lambda: w.key("space")


def start(w, orca, d):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    d.step("page", r"^DEVICE RECOGNITION\. ", press(w, orca, "NEXT", bus.button("NEXT")))
    d.step("recognition", r"^FIRMWARE UPDATE\. Device recognized", press(w, orca, "NEXT", bus.button("NEXT")))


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
    shortcut = press(w, orca, "page 4's shortcut", lambda o: bus.button(r".*RESTORE.*")(o) and o.name != "RESTORE")
    d.step("page", r"^FIRMWARE RESTORE\. ", shortcut)
    d.step("restore", r"Firmware restored successfully", press(w, orca, "RESTORE", bus.button("RESTORE")))


def grid_run(w, orca, d):
    start(w, orca, d)
    d.step("page", r"^DEVICE SETTING\. ", press(w, orca, "NEXT", bus.button("NEXT")))
    w.tab_to("a check cell of the grid", bus.role(bus.pyatspi.ROLE_CHECK_BOX))
    w.key("space")
    d.step("save", r"saved successfully", press(w, orca, "SAVE", bus.button("SAVE")))
    d.step("page", r"^FIRMWARE RESTORE\. ", press(w, orca, "page 4", bus.button("FIRMWARE RESTORE")))
    d.step("failure", None, press(w, orca, "RESTORE", bus.button("RESTORE")))


def summary(path):
    delays = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, ms = line.split()
            delays.setdefault(kind, []).append(int(ms))
    print(f"{'kind':12} {'count':>5} {'median ms':>10} {'max ms':>8}")
    for kind, values in delays.items():
        print(f"{kind:12} {len(values):5} {round(statistics.median(values)):10} {max(values):8}")


def main():
    if sys.argv[1] == "summary":
        summary(sys.argv[2])
        return 0
    pid, run, debug, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    bus.pyatspi.Registry.registerEventListener(bus.on_event, "object:state-changed:focused")
    bus.pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    orca = reader.Orca(debug)
    w = bus.Window(pid)
    try:
        {"update": update_run, "grid": grid_run}[run](w, orca, Delays(debug, out))
    except bus.Failed as failure:
        print(f"{run}: {failure}; Orca last said {orca.said()[-8:]}")
        return 1
    w.press("the close button", lambda o: bus.same(o, w.close))
    return 0


if __name__ == "__main__":
    sys.exit(main())
