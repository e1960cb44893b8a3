"""Counts the events the demo sends on the accessibility bus for each action a user takes by keys
(a page change by NEXT, a check cell of the settings grid toggled, SAVE, RESTORE), by type, with
the objects the focus went to on the way. A measuring tool, not a test: run under the bus set-up of
accessibility_bus.sh, as `accessibility_bus.sh DEMO EXIT_MARK_LIBRARY event_counts`.

Usage: event_counts.py PID update|grid
  update: NEXT from page 1 to 2, recognition and the update as accessibility_bus.py runs them,
          then page 4 and RESTORE;
  grid:   NEXT to page 3 and on to page 5 (with --product 0x6010 1.2), a check cell toggled by
          space, SAVE.
An action's events are those that come from its key until the window has sent nothing for QUIET
seconds after its end (its page's texts, or its result announced and shown)."""
import collections
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
import pyatspi  # noqa: E402

QUIET = 3.0

counted = collections.Counter()
focus_path = []
last_event = [time.monotonic()]
# With EVENT_COUNTS_SOURCES set, each action's events are also listed by source: slower, as each
# source's role and name is asked for.
sources = collections.Counter() if os.environ.get("EVENT_COUNTS_SOURCES") else None


def on_any(event):
    counted[event.type] += 1
    last_event[0] = time.monotonic()
    if sources is not None:
        try:
            sources[f"{event.type.replace('object:', '')} {bus.describe(event.source)}"] += 1
        except Exception:  # gone by now
            sources[f"{event.type} ?"] += 1
    if event.type.startswith("object:state-changed:focused") and event.detail1:
        try:
            focus_path.append(bus.describe(event.source))
        except Exception:  # gone by now
            focus_path.append("?")


def measure(what, press, done):
    """Presses (`press`), waits for `done` and then for QUIET seconds without an event; prints the
    events counted meanwhile, by type, and where the focus went."""
    counted.clear()
    focus_path.clear()
    if sources is not None:
        sources.clear()
    press()
    done()
    while time.monotonic() - last_event[0] < QUIET:
        bus.pump()
        time.sleep(0.1)
    kinds = ", ".join(f"{kind.replace('object:', '')} {n}" for kind, n in counted.most_common())
    print(f"{what}: {sum(counted.values())} events ({kinds})")
    print(f"{what}: the focus went to {' > '.join(focus_path) or 'nothing new'}")
    for source, n in sorted((sources or {}).items()):
        print(f"    {n:4} {source}")


def next_page(w, what):
    """NEXT pressed by space once Tab reached it; done when the page's texts changed."""
    w.tab_to("NEXT", bus.button("NEXT"))
    before = w.texts()
    measure(what, lambda: w.key("space"),
            lambda: bus.eventually(f"{what}: its texts", lambda: (lambda t: t and t != before)(w.texts())))


def update_run(w):
    bus.eventually("page 1's texts", w.texts)
    next_page(w, "NEXT, page 1 to 2")
    bus.update(w)
    w.next_page("page 4", lambda: w.press("page 4's shortcut", lambda o: bus.button(r".*RESTORE.*")(o)
                                          and o.name != "RESTORE"))
    w.tab_to("RESTORE", bus.button("RESTORE"))
    measure("RESTORE", lambda: w.key("space"), lambda: w.result("Firmware restored successfully"))
    w.press("the close button", lambda o: bus.same(o, w.close))


def grid_run(w):
    bus.eventually("page 1's texts", w.texts)
    next_page(w, "NEXT, page 1 to 2")
    w.next_page("page 3", lambda: w.press("NEXT", bus.button("NEXT")))
    next_page(w, "NEXT, page 3 to 5")
    cell = w.tab_to("a check cell of the grid", bus.role(pyatspi.ROLE_CHECK_BOX))
    checked = bus.states(cell).contains(pyatspi.STATE_CHECKED)
    measure(f"toggle of {bus.describe(cell)}", lambda: w.key("space"),
            lambda: bus.eventually("the cell toggled", lambda: bus.states(cell).contains(pyatspi.STATE_CHECKED)
                                   != checked))
    w.tab_to("SAVE", bus.button("SAVE"))
    measure("SAVE", lambda: w.key("space"), lambda: w.result("Device setting saved successfully"))
    w.press("the close button", lambda o: bus.same(o, w.close))


def main():
    pid, run = int(sys.argv[1]), sys.argv[2]
    bus.listen()
    pyatspi.Registry.registerEventListener(on_any, "object", "window", "focus")
    try:
        w = bus.Window(pid)
        {"update": update_run, "grid": grid_run}[run](w)
    except bus.Failed as failure:
        print(f"{run}: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
