"""Drives the demo by the keyboard alone (xdotool) under Orca and checks what Orca said (its debug
file's SPEECH OUTPUT lines) and where the focus is (pyatspi), step by step.

Usage: screen_reader.py PID update|grid|pages ORCA_DEBUG_FILE
  update: page 1 and page 2 announced, recognition, the new-firmware question with its versions,
          the update's result, page 4 by its shortcut, the restore's result, a language change;
  grid:   page 5's settings grid: a check cell toggled, a drop-down cell's choice, SAVE's result;
  pages:  the list of settings pages that "More..." opens: Escape chooses nothing, Down says each
          page and chooses none, Return goes to the FM Radio page, which is said.
Exits 0 when every step reads and sounds as it should, 1 with the step that did not, 77 without
pyatspi."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
from accessibility_bus import Failed, button, describe, eventually, same, states  # noqa: E402

pyatspi = bus.pyatspi
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\{", re.S)
# Orca's event queue as its debug file tells it: each event queued, taken off, or pruned in a flood.
QUEUED = re.compile(r"EVENT MANAGER: (?:(Queueing) |(Dequeued) |(\d+) events pruned)")


class Orca:
    """What Orca said, read from its debug file; `mark` starts a step."""

    def __init__(self, path):
        self.path = path
        self.start = 0

    def said(self):
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            return [" ".join(u.split()) for u in SPOKEN.findall(debug.read())]

    def mark(self):
        self.start = len(self.said())

    def since(self):
        return self.said()[self.start:]

    def hears(self, what, pattern, limit=bus.LIMIT):
        """Waits until Orca said something matching `pattern` since the mark, in one utterance or in
        those in a row (a cell, then its value); returns it."""
        def found():
            said = self.since()
            return next((u for u in said + [" ".join(said)] if re.search(pattern, u)), None)

        try:
            return eventually(f"Orca to say {what}", found, limit)
        except Failed:
            raise Failed(f"Orca did not say {what} (/{pattern}/); it said {self.since()}")

    def waiting(self):
        """The events Orca has queued and not yet taken off or pruned."""
        count = 0
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            for queued, taken, pruned in QUEUED.findall(debug.read()):
                count += 1 if queued else -1 if taken else -int(pruned)
        return count

    def listened(self, quiet=1.0):
        """Waits until Orca has worked off what it was told (its event queue empty and its debug
        file still for `quiet` seconds), as a user who listens does before the key that asks for a
        result. Keys pressed faster than a loaded machine's Orca keeps up with flood its queue, and
        it drops what comes during a flood, whatever the program does; a starved Orca can stand
        still for a second with a hundred events waiting."""
        last = [None, time.monotonic()]

        def still():
            size = os.path.getsize(self.path)
            if size != last[0]:
                last[:] = [size, time.monotonic()]
            return time.monotonic() - last[1] >= quiet and self.waiting() <= 0

        eventually("Orca to work off what it was told", still, bus.RESULT_LIMIT)

    def once(self, what, pattern):
        heard = [u for u in self.since() if re.search(pattern, u)]
        if len(heard) != 1:
            raise Failed(f"Orca said {what} {len(heard)} times: {self.since()}")


def act(w, orca, what, wanted):
    """Tabs to `wanted` and presses it once Orca has taken in what the way there brought: what it
    brings is to be heard."""
    o = w.tab_to(what, wanted)
    orca.listened()
    w.key("space")
    return o


def focus_on(w, what, wanted):
    o = eventually(f"the focus on {what}", lambda: (lambda f: f if f is not None and wanted(f) else None)(w.focused()))
    return o


def sensible_focus(w, what):
    """The focus is on a named control of the window that shows, not on nothing."""
    o = w.named_focus()
    if not states(o).contains(pyatspi.STATE_SHOWING):
        raise Failed(f"{what}: the focus is on {describe(o)}, which does not show")
    return o


def update_run(w, orca):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 2's title", r"^DEVICE RECOGNITION\. ")
    print(f"page 2: Orca said {orca.since()}")
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    question = eventually("the new-firmware question", w.dialog, bus.RESULT_LIMIT)
    heard = orca.hears("the question with its versions",
                       r"New firmware is now available.*Current version: v \S+ New version: v \S+", bus.RESULT_LIMIT)
    print(f"the question: Orca said '{heard}'")
    focus_on(w, "YES", button("YES"))
    orca.mark()
    w.key("Return")
    eventually("the save dialog's file name focused",
               lambda: w.dialog() and w.focused() and w.focused().getRole() == pyatspi.ROLE_TEXT)
    orca.listened()
    bus.key("Return")
    orca.hears("the update's result", r"Firmware updated successfully", bus.RESULT_LIMIT)
    orca.once("the update's result", r"Firmware updated successfully")
    eventually("the question and the save dialog closed", lambda: w.dialog() is None)
    print(f"updated: focus on {describe(sensible_focus(w, 'after the update'))}")

    orca.mark()
    act(w, orca, "page 4's shortcut", lambda o: button(r".*RESTORE.*")(o) and o.name != "RESTORE")
    orca.hears("page 4's title", r"^FIRMWARE RESTORE\. ")
    orca.mark()
    act(w, orca, "RESTORE", button("RESTORE"))
    orca.hears("the restore's result", r"Firmware restored successfully", bus.RESULT_LIMIT)
    sensible_focus(w, 'after the restore')
    print(f"restored: focus on {describe(bus.focus_off_frame_extras(w, 'after the restore'))}")

    flag = w.press("the flag", button(r".*English.*"))
    eventually("the language dialog", lambda: w.dialog() and w.dialog().name and w.dialog())
    for _ in range(12):
        here = w.named_focus()
        if here.getRole() == pyatspi.ROLE_RADIO_BUTTON and re.search("Deutsch|German", here.name):
            break
        if here.getRole() != pyatspi.ROLE_RADIO_BUTTON:
            w.tab_to("a language", bus.role(pyatspi.ROLE_RADIO_BUTTON))
            continue
        w.key("Down")
        eventually("the next language", lambda: not same(w.focused(), here))
    else:
        raise Failed("German not reached with the arrow keys")
    w.key("space")
    w.press("OK", button("OK"))
    orca.mark()
    eventually("the language dialog to close", lambda: w.dialog() is None)
    back = eventually("the focus back on the flag", lambda: same(w.focused(), flag) and w.focused())
    orca.hears("the flag in German", r"Sprache|Deutsch")
    print(f"in German: focus on {describe(back)}; Orca said {orca.since()}")
    w.press("the close button", lambda o: same(o, w.close))


def grid_run(w, orca):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 2's title", r"^DEVICE RECOGNITION\. ")
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("the recognition's result with page 3's title", r"^FIRMWARE UPDATE\. Device recognized", bus.RESULT_LIMIT)
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 5's title", r"^DEVICE SETTING\. ", bus.RESULT_LIMIT)
    print(f"page 5: Orca said {orca.since()}")
    grids = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE)

    def in_grid(o):
        return o.parent is not None and o.parent.getRole() in grids

    w.tab_to("the settings grid's cells", in_grid)
    cell = w.tab_to("a check cell of the grid", bus.role(pyatspi.ROLE_CHECK_BOX))
    checked = states(cell).contains(pyatspi.STATE_CHECKED)
    orca.mark()
    w.key("space")
    orca.hears("the check cell's new state", r"\bnot checked\b" if checked else r"(?<!not )\bchecked\b")
    focus_on(w, f"the toggled {describe(cell)}", lambda o: same(o, cell))
    print(f"{describe(cell)} toggled: Orca said {orca.since()}")

    orca.mark()
    combo = w.tab_to("a drop-down cell of the grid", bus.role(pyatspi.ROLE_COMBO_BOX))
    before = bus.text_of(combo)
    # The cell said whole first: its value must not stand in for the list's option.
    orca.hears("the drop-down cell", re.escape(combo.name) + ".*" + re.escape(before))
    orca.mark()
    w.key("space")
    orca.hears("the open list's highlighted option", r"\bList\b.*" + re.escape(before))
    w.key("Down")
    w.key("Return")
    focus_on(w, f"the drop-down cell {before}", lambda o: same(o, combo))
    value = eventually(f"the cell's value to change from {before!r}",
                       lambda: (lambda t: t if t and t != before else None)(bus.text_of(combo)))
    orca.hears("the cell with its new value", re.escape(combo.name) + ".*" + re.escape(value))
    print(f"{describe(combo)}: chose '{value}'; Orca said {orca.since()}")

    orca.mark()
    act(w, orca, "SAVE", button("SAVE"))
    orca.hears("the save's result", r"Device setting saved successfully", bus.RESULT_LIMIT)
    here = sensible_focus(w, "after SAVE")
    if here.getRole() in grids:
        raise Failed("after SAVE the focus is on the grid as a whole")
    print(f"saved: focus on {describe(here)}")
    w.press("the close button", lambda o: same(o, w.close))


def list_item(name):
    return lambda o: o.getRole() == pyatspi.ROLE_LIST_ITEM and o.name == name


def pages_run(w, orca):
    """The list of settings pages of a product with three kinds of page, by keys alone: each page
    heard as the highlight reaches it and none chosen meanwhile; Return chooses one, Escape none."""
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 2's title", r"^DEVICE RECOGNITION\. ")
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("the recognition's result with page 3's title", r"^FIRMWARE UPDATE\. Device recognized",
               bus.RESULT_LIMIT)
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 5's title", r"^DEVICE SETTING\. ", bus.RESULT_LIMIT)
    more = w.tab_to("More...", button(r"More\.\.\."))
    states_of_more = states(more)
    if not states_of_more.contains(pyatspi.STATE_EXPANDABLE) or states_of_more.contains(pyatspi.STATE_EXPANDED):
        raise Failed(f"{describe(more)} does not read as a closed button that opens a list")
    page_title = w.texts()

    def open_list():
        orca.listened()
        orca.mark()
        w.key("space")
        focus_on(w, "the list's page on show", list_item("Basic"))
        orca.hears("the open list with the page on show", r"\bBasic\b")
        if not states(more).contains(pyatspi.STATE_EXPANDED):
            raise Failed(f"{describe(more)} does not read as expanded while its list is open")
        print(f"the list opened: Orca said {orca.since()}")

    # Escape closes the list with nothing chosen.
    open_list()
    orca.listened()
    w.key("Down")
    focus_on(w, "Speed Dial in the list", list_item("Speed Dial"))
    w.key("Escape")
    focus_on(w, "More... after Escape", lambda o: same(o, more))
    orca.listened()
    if w.texts() != page_title:
        raise Failed(f"Escape chose a page: the window reads {w.texts()[:4]}")
    print(f"Escape: focus on {describe(w.focused())}; Orca said {orca.since()}")

    open_list()
    for page in ("Speed Dial", "FM Radio"):
        orca.listened()
        orca.mark()
        w.key("Down")
        focus_on(w, f"{page} in the list", list_item(page))
        orca.hears(f"{page} in the list", r"\b" + re.escape(page) + r"\b")
        orca.listened()
        print(f"Down: Orca said {orca.since()}")
        here = w.focused()
        if not (here and list_item(page)(here) and states(here).contains(pyatspi.STATE_SHOWING)):
            raise Failed(f"Down chose {page}: the focus is on {describe(here) if here else 'nothing'}")
    orca.mark()
    w.key("Return")
    eventually("the FM Radio page", lambda: any("FM Radio Presets" in t for t in w.texts()), bus.RESULT_LIMIT)
    # Said by its title (the settings pages share theirs), or by its kind.
    orca.hears("the chosen page", r"(?i)FM Radio|^DEVICE SETTING\. ", bus.RESULT_LIMIT)
    here = sensible_focus(w, "after the choice")
    print(f"FM Radio chosen: focus on {describe(here)}; Orca said {orca.since()}")
    w.press("the close button", lambda o: same(o, w.close))


def main():
    pid, run, debug = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    pyatspi.Registry.registerEventListener(bus.on_event, "object:state-changed:focused")
    orca = Orca(debug)
    try:
        w = bus.Window(pid)
        {"update": update_run, "grid": grid_run, "pages": pages_run}[run](w, orca)
    except Failed as failure:
        print(f"{run}: {failure}")
        try:
            print(f"the focus was on {describe(w.focused())}; Orca last said {orca.said()[-8:]}")
            print(f"the window read {w.texts()}")
        except Exception:
            pass
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
