"""Drives the demo by the keyboard alone (xdotool) under Orca and checks what Orca said (its debug
file's SPEECH OUTPUT lines) and where the focus is (pyatspi), step by step.

Usage: screen_reader.py PID update|grid|pages|context_menu|fm_message|close_signal|close_button|
                         returning_late|returning_back ORCA_DEBUG_FILE
       screen_reader.py PID poll
  update: page 1 and page 2 announced, recognition, its result before the new-firmware question
          with its versions, the headset's prompt while it is away (--headset-away) said with its
          words, the update's result (on the braille line too), page 4 by its shortcut, the
          restore's result, no dialog said without its name and words, a language change and the
          page said anew in German; each result once and in order;
  grid:   NEXT pressed three times at once on page 1: the recognition's result with page 3 said
          once and no page passed through after it; page 3's server failure said with it and
          reached by Tab; page 5's settings grid: a check cell toggled, a drop-down cell's choice
          (each option its Down highlights said), Down to the row below said, SAVE's result;
  pages:  the list of settings pages that "More..." opens: Escape chooses nothing, Down says each
          page and chooses none, Return goes to the FM Radio page, which is said;
  context_menu: the context menu by the menu key and by Shift+F10, its first item said at once,
          Escape back on the control that had the focus;
  fm_message: on the FM radio page, the region said with its value as it takes the focus and as
          arrows change it; a preset's edit said once as Tab reaches it; a preset's frequency out
          of the band left by Tab, its message closed by Escape: the focus and Orca's last words on
          the preset's edit;
  close_signal, close_button: a client adds a listener and the accessibility registry then answers
          nothing (stopped): SIGTERM, or the close button pressed, ends the program within 3 s;
  returning_late, returning_back: Orca started after the program, and started again after it
          quit: Tab heard by Orca, the focus it moved said, and the page NEXT brings (page 2,
          then page 3);
  poll:   another client beside the screen reader, asking the window something every 0.3 s until
          it is killed.
Exits 0 when every step reads and sounds as it should, 1 with the step that did not, 77 without
pyatspi."""
import os
import re
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
from accessibility_bus import (Failed, button, children, describe, eventually, name_of, patiently,  # noqa: E402
                               role_of, same, states, wording)

pyatspi = bus.pyatspi
# The prompt to press the headset's button (or buttons) while the update restarts it.
PROMPT = r"Press and hold the .* until this message disappears"
# The first prompt of a duty names one button, the second two.
PROMPT_ONE = r"Press and hold the (?:(?! and ).)* until this message disappears"
PROMPT_TWO = r"Press and hold the .* and .* until this message disappears"
# An utterance of several parts ends in a list of their voices: "'...'[{...}]".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\[?\{", re.S)
BRAILLE = re.compile(r"BRAILLE LINE:\s+'(.*)'\s*$", re.M)
# Orca's event queue as its debug file tells it: each event queued, taken off, or pruned in a flood.
QUEUED = re.compile(r"EVENT MANAGER: (?:(Queueing) |(Dequeued) |(\d+) events pruned)")


class Orca:
    """What Orca said, read from its debug file; `mark` starts a step."""

    def __init__(self, path):
        self.path = path
        self.start = 0
        self.offset = 0

    def said(self):
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            return [" ".join(u.split()) for u in SPOKEN.findall(debug.read())]

    def mark(self):
        self.start = len(self.said())
        self.offset = os.path.getsize(self.path)

    def events_since(self, last=12):
        """What Orca's event manager logged since the mark: each event it received, and each it
        ignored or found from a gone object, so that a failure tells whether the window sent it."""
        with open(self.path, "rb") as debug:
            debug.seek(self.offset)
            lines = debug.read().decode("utf-8", "replace").splitlines()
        wanted = re.compile(r"EVENT MANAGER: (?:\S+ for |Ignoring|DELUGE|FLOOD)|defunct|events pruned")
        return [" ".join(line.split())[:160] for line in lines if wanted.search(line)][-last:]

    def braille(self):
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            return [" ".join(b.split()) for b in BRAILLE.findall(debug.read())]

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
            events = "".join(f"\n  {line}" for line in self.events_since()) or " none"
            raise Failed(f"Orca did not say {what} (/{pattern}/); it said {self.since()}; "
                         f"its event manager logged since:{events}")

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
        """Said once since the mark: each match counts, two in one utterance as two in two."""
        times = sum(len(re.findall(pattern, u)) for u in self.since())
        if times != 1:
            raise Failed(f"Orca said {what} {times} times: {self.since()}")

    def nothing_dead(self, what):
        """No event of the window came to Orca as from a gone object: a window slow to answer its
        questions about an event looks gone to it, and what the event told is lost."""
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            dead = [" ".join(line.split())[:200] for line in debug if "[DEAD]" in line]
        if dead:
            raise Failed(f"{what}: Orca took the window's news as from a gone object ({len(dead)} lines of its debug file): "
                         f"{dead[:3]}")

    @staticmethod
    def no_sentence_twice(what, said):
        """No sentence of two words or more said twice within one line of `said`, as a page or a
        result whose status is put in twice."""
        for line in said:
            sentences = [s.rstrip(".!?") for s in re.split(r"(?<=[.!?])\s+", line) if len(s.split()) > 1]
            again = next((s for i, s in enumerate(sentences) if s in sentences[:i]), None)
            if again is not None:
                raise Failed(f"{what}: Orca said '{again}' twice in '{line}'")

    def no_words_twice(self, what):
        """No words said twice in a row since the mark: the same line again, a status bar read
        with a message that the next line, the window's announcement, says again, or a sentence
        said twice within one line."""
        said = self.since()
        self.no_sentence_twice(what, said)
        for a, b in zip(said, said[1:]):
            if re.fullmatch(r"[a-z0-9+_ ]+", a):  # a key's echo
                continue
            band = re.match(r"(.+?)\s*status ?bar\.?$", a)
            if a == b or (band and band.group(1).rstrip(".") in b):
                raise Failed(f"{what}: Orca said '{a}' twice: {said}")

    def in_order(self, what, patterns):
        """Each of `patterns` said since the mark, the first time in this order."""
        said = self.since()
        at = []
        for pattern in patterns:
            hits = [i for i, u in enumerate(said) if re.search(pattern, u)]
            if not hits:
                raise Failed(f"{what}: Orca did not say /{pattern}/: {said}")
            at.append(hits[0])
        if at != sorted(at):
            raise Failed(f"{what}: Orca said them out of order: {said}")


def act(w, orca, what, wanted):
    """Tabs to `wanted` and presses it once Orca has taken in what the way there brought: what it
    brings is to be heard."""
    for _ in range(3):
        o = w.tab_to(what, wanted)
        orca.listened()
        # A Tab whose key Orca answered too late reaches the window late, by the toolkit's own
        # hand: it may have moved the focus on after the way seemed done.
        if wanted(w.named_focus()):
            w.key("space")
            return o
    raise Failed(f"{what}: the focus kept moving on from it")


def focus_on(w, what, wanted):
    """The focused object once it is `wanted`; `what` may be a function, its words built on failure."""
    return eventually(lambda: f"the focus on {wording(what)}",
                      lambda: (lambda f: f if f is not None and wanted(f) else None)(w.focused()))


def prompt_on_show(w):
    return any(re.search(PROMPT, t) for d in w.windows()[1:] for t in w.texts(d))


def prompts_said(orca, duty, result):
    """Each of a duty's two prompts said once since the mark, in the order they showed, before its
    result."""
    orca.in_order(f"{duty}'s prompts and result", [PROMPT_ONE, PROMPT_TWO, result])
    orca.once(f"{duty}'s first prompt", PROMPT_ONE)
    orca.once(f"{duty}'s second prompt", PROMPT_TWO)


def update_run(w, orca):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 2's title", r"^DEVICE RECOGNITION\. ")
    print(f"page 2: Orca said {orca.since()}")
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    eventually("the new-firmware question", w.dialog, bus.RESULT_LIMIT)
    question = r"New firmware is now available.*Current version: v \S+ New version: v \S+"
    heard = orca.hears("the question with its versions", question, bus.RESULT_LIMIT)
    print(f"the question: Orca said '{heard}'")
    # What recognition came to is said before the question that follows it, not from inside it.
    orca.in_order("the recognition's result with page 3 and the question",
                  [r"^FIRMWARE UPDATE\. Device recognized", r"New firmware is now available"])
    # Counted by the status's own words, which a status put in twice says again within the line.
    orca.once("the recognition's result with page 3", r"Device recognized")
    focus_on(w, "YES", button("YES"))
    orca.listened()
    orca.mark()
    w.key("Return")
    eventually("the save dialog's file name focused",
               lambda: w.dialog() and w.focused() and w.focused().getRole() == pyatspi.ROLE_TEXT, bus.RESULT_LIMIT)
    orca.listened()
    orca.mark()
    bus.key("Return")
    # The headset is away for a few seconds as the update restarts it (--headset-away): the prompt
    # to press its button shows meanwhile and is said with its words. It only tells, and takes no
    # activation that the window would take back: Orca said the window's frame anew each time.
    # A key pressed as it shows, before it is said, loses none of it.
    eventually("the headset's prompt on show", lambda: prompt_on_show(w), bus.RESULT_LIMIT)
    bus.key("Tab")
    orca.hears("the headset's prompt with its words", PROMPT, bus.RESULT_LIMIT)
    orca.hears("the update's result", r"Firmware updated successfully", bus.RESULT_LIMIT)
    orca.once("the update's result", r"Firmware updated successfully")
    prompts_said(orca, "the update", r"Firmware updated successfully")
    said = orca.since()
    start = next((i for i, u in enumerate(said) if re.search(r"^On updating firmware", u)), None)
    if start is None:
        raise Failed(f"Orca did not say the update's start (/^On updating firmware/): {said}")
    end = next(i for i, u in enumerate(said) if re.search(r"Firmware updated successfully", u))
    if any(re.search(r"\bframe\.?$", u) for u in said[start:end]):
        raise Failed(f"Orca said the window anew while the update ran: {said[start:end]}")
    # The toolkit passes the focus on to the image's read-only path as the busy window refuses the
    # button that had it; the user never went there, and its whole path is not read to them.
    read = [u for u in said if re.search(r"Firmware To Update|/\S*\.img", u)]
    if read:
        raise Failed(f"Orca read the image's path during the update: {read}")
    # Orca writes the braille line after the speech: a loaded machine shows it a moment later.
    try:
        eventually("the update's result on the braille line",
                   lambda: any("Firmware updated successfully" in line for line in orca.braille()))
    except Failed:
        raise Failed(f"the update's result is not on the braille line: {orca.braille()[-8:]}")
    eventually("the question and the save dialog closed", lambda: w.dialog() is None)
    # The dialogs gave the focus to page 3, which the recognition brought, on its first control (the
    # wizard's BACK: its path is a reader's last choice); the update refused it, and gives it back.
    print(f"updated: focus on {describe(focus_on(w, 'BACK after the update', button('BACK')))}")

    orca.mark()
    act(w, orca, "page 4's shortcut", lambda o: button(r".*RESTORE.*")(o) and o.name != "RESTORE")
    orca.hears("page 4's title", r"^FIRMWARE RESTORE\. ")
    orca.mark()
    act(w, orca, "RESTORE", button("RESTORE"))
    orca.hears("the restore's result", r"Firmware restored successfully", bus.RESULT_LIMIT)
    orca.listened()
    orca.once("the restore's result", r"Firmware restored successfully")
    # The demo's prompts show for a moment each.
    prompts_said(orca, "the restore", r"Firmware restored successfully")
    orca.no_words_twice("the restore")
    # A prompt that went again at once was read after it had gone, as a bare "dialog".
    bare = [u for u in orca.said() if re.fullmatch(r"dialog\.?", u)]
    if bare:
        raise Failed(f"Orca said a dialog without its name or words {len(bare)} times: {orca.said()}")
    # Back on the button pressed, which the duty refused while it ran.
    print(f"restored: focus on {describe(focus_on(w, 'RESTORE after the restore', button('RESTORE')))}")

    flag = w.press("the flag", button(r".*English.*"))
    eventually("the language dialog", lambda: w.dialog() and w.dialog().name and w.dialog())
    orca.listened()
    for _ in range(12):
        here = w.named_focus()
        if role_of(here) == pyatspi.ROLE_RADIO_BUTTON and re.search("Deutsch|German", name_of(here)):
            break
        if role_of(here) != pyatspi.ROLE_RADIO_BUTTON:
            w.tab_to("a language", bus.role(pyatspi.ROLE_RADIO_BUTTON))
            continue
        before = name_of(w.dialog())
        orca.mark()
        w.key("Down")
        step = eventually("the next language", lambda: not same(w.focused(), here) and w.focused())
        # Each language chosen names the dialog and its languages anew in it. Orca does not say the
        # dialog's new name; it says the language the focus reached by the name it now shows.
        eventually(f"the language dialog named anew after Down to {describe(step)}",
                   lambda: w.dialog() and name_of(w.dialog()) not in ("", before))
        reached = name_of(w.named_focus())
        orca.hears(f"the language Down reached ({describe(step)})", r"^" + re.escape(reached) + r"\b")
        orca.listened()
        print(f"Down: {describe(step)} in '{name_of(w.dialog())}'; Orca said {orca.since()}")
    else:
        raise Failed("German not reached with the arrow keys")
    w.key("space")
    w.tab_to("OK", button("OK"))
    orca.listened()
    orca.mark()
    w.key("space")
    eventually("the language dialog to close", lambda: w.dialog() is None)
    back = eventually("the focus back on the flag", lambda: same(w.focused(), flag) and w.focused())
    orca.hears("the flag in German", r"Sprache|Deutsch")
    orca.hears("the page anew, in German", r"^FIRMWARE-WIEDERHERSTELLUNG\. ")
    orca.listened()
    orca.once("the page anew", r"^FIRMWARE-WIEDERHERSTELLUNG\. ")
    if any(re.search(r"^FIRMWARE RESTORE\. ", u) for u in orca.since()):
        raise Failed(f"the page said in English after the switch: {orca.since()}")
    print(f"in German: focus on {describe(back)}; Orca said {orca.since()}")
    # NEXT on from page 4, in the new language: page 5, then NEW DEVICE back to page 1, each page
    # said once by its title.
    for name, title in (("WEITER", r"^GERÄTEEINSTELLUNGEN\. "), ("NEUES GERÄT", r"^WILLKOMMEN\. ")):
        orca.mark()
        act(w, orca, name, button(name))
        orca.hears(f"the page {name} brings", title, bus.RESULT_LIMIT)
        orca.listened()
        orca.once(f"the page {name} brings", title)
        print(f"{name}: Orca said {orca.since()}")
    w.press("the close button", lambda o: same(o, w.close))


def to_page_3(w, orca):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    w.tab_to("NEXT", button("NEXT"))
    orca.listened()
    orca.mark()
    # NEXT three times in a row, as an impatient user does: only pages that stay are said, each
    # once, and none that was passed through after the page that stays.
    bus.key("space space space")
    orca.hears("the recognition's result with page 3's title", r"^FIRMWARE UPDATE\. Device recognized", bus.RESULT_LIMIT)
    orca.listened()
    said = orca.since()
    pages = [u for u in said if re.search(r"^(WELCOME|DEVICE RECOGNITION|FIRMWARE UPDATE)\. ", u)]
    if len(pages) != len(set(pages)) or not pages[-1].startswith("FIRMWARE UPDATE. Device recognized"):
        raise Failed(f"after NEXT three times: pages said {pages}")
    print(f"NEXT three times: Orca said {said}")


def on_to_page_5(w, orca):
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    orca.hears("page 5's title", r"^DEVICE SETTING\. ", bus.RESULT_LIMIT)
    print(f"page 5: Orca said {orca.since()}")


def to_page_5(w, orca):
    to_page_3(w, orca)
    on_to_page_5(w, orca)


def grid_run(w, orca):
    to_page_3(w, orca)
    # What page 3's look-up came to (the server lists nothing for this product) is said with the
    # page, and reached again by Tab.
    failure = r"Cannot connect to the server"
    orca.hears("page 3's server failure", failure, bus.RESULT_LIMIT)
    orca.in_order("page 3 and its server failure", [r"^FIRMWARE UPDATE\. ", failure])
    orca.listened()
    orca.mark()
    shown = w.tab_to("page 3's server failure", lambda o: re.search(failure, o.name or ""))
    orca.hears("the server failure reached by Tab", failure)
    print(f"the server failure: {describe(shown)}; Orca said {orca.since()}")
    on_to_page_5(w, orca)
    w.tab_to("the settings grid's cells", bus.in_grid)
    cell = w.tab_to("a check cell of the grid", bus.role(pyatspi.ROLE_CHECK_BOX))
    checked = states(cell).contains(pyatspi.STATE_CHECKED)
    orca.mark()
    w.key("space")
    orca.hears("the check cell's new state", r"\bnot checked\b" if checked else r"(?<!not )\bchecked\b")
    focus_on(w, lambda: f"the toggled {describe(cell)}", lambda o: same(o, cell))
    print(f"{describe(cell)} toggled: Orca said {orca.since()}")

    orca.mark()
    combo = w.tab_to("a drop-down cell of the grid", bus.role(pyatspi.ROLE_COMBO_BOX))
    before = bus.text_of(combo)
    # The cell said whole first: its value must not stand in for the list's option.
    orca.hears("the drop-down cell", re.escape(name_of(combo)) + ".*" + re.escape(before))
    orca.mark()
    w.key("space")
    orca.hears("the open list's highlighted option", r"\bList\b.*" + re.escape(before))
    orca.mark()
    w.key("Down")
    option = focus_on(w, "the option below in the open list",
                      lambda o: role_of(o) == pyatspi.ROLE_LIST_ITEM and name_of(o) != before)
    orca.hears("the option Down highlights", re.escape(name_of(option)))
    w.key("Return")
    focus_on(w, f"the drop-down cell {before}", lambda o: same(o, combo))
    value = eventually(f"the cell's value to change from {before!r}",
                       lambda: (lambda t: t if t and t != before else None)(bus.text_of(combo)))
    orca.hears("the cell with its new value", re.escape(name_of(combo)) + ".*" + re.escape(value))
    print(f"{describe(combo)}: chose '{value}'; Orca said {orca.since()}")

    # Down goes to the row below, as in a table, and says the cell it reaches.
    orca.listened()
    orca.mark()
    w.key("Down")
    below = focus_on(w, "a cell of the row below", lambda o: bus.in_grid(o) and not same(o, combo))
    orca.hears("the cell below by Down", re.escape(name_of(below)))
    print(f"Down: {describe(below)}; Orca said {orca.since()}")

    orca.mark()
    act(w, orca, "SAVE", button("SAVE"))
    orca.hears("the save's result", r"Device setting saved successfully", bus.RESULT_LIMIT)
    orca.listened()
    orca.once("the save's result", r"Device setting saved successfully")
    focus_on(w, "the grid after SAVE", lambda o: role_of(o) in bus.GRIDS or bus.in_grid(o))
    here = w.named_focus()
    if role_of(here) in bus.GRIDS:
        raise Failed("after SAVE the focus is on the grid as a whole")
    print(f"saved: focus on {describe(here)}")
    w.press("the close button", lambda o: same(o, w.close))


def list_item(name):
    return lambda o: o.getRole() == pyatspi.ROLE_LIST_ITEM and o.name == name


def pages_run(w, orca):
    """The list of settings pages of a product with three kinds of page, by keys alone: each page
    heard as the highlight reaches it and none chosen meanwhile; Return chooses one, Escape none."""
    to_page_5(w, orca)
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
    here = w.named_focus()
    print(f"FM Radio chosen: focus on {describe(here)}; Orca said {orca.since()}")
    w.press("the close button", lambda o: same(o, w.close))


def context_menu_run(w, orca):
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    here = w.tab_to("NEXT", button("NEXT"))
    for keys in ("Menu", "shift+F10"):
        orca.listened()
        orca.mark()
        w.key(keys)
        item = focus_on(w, f"a menu item after {keys}", bus.role(pyatspi.ROLE_MENU_ITEM))
        menu = patiently(lambda: item.parent)
        items = [o for o in children(menu) if o is not None and role_of(o) == pyatspi.ROLE_MENU_ITEM]
        if not items or not same(item, items[0]):
            raise Failed(f"{keys} opened the menu on {describe(item)}, not on its first item")
        if role_of(menu) not in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) or patiently(menu.getIndexInParent) < 0 \
                or not same(patiently(lambda: menu.parent), w.main()):
            raise Failed(f"{describe(item)} reads in {describe(menu)}, which is no menu inside the window")
        heard = orca.hears(f"the menu's first item after {keys}", r"^" + re.escape(name_of(item)))
        print(f"{keys}: {describe(item)} of {describe(menu)} ({len(items)} items); Orca said '{heard}'")
        orca.listened()
        orca.mark()
        w.key("Escape")
        focus_on(w, lambda: f"{describe(here)} again after Escape", lambda o: same(o, here))
        orca.hears("the control the focus came back to", r"\bNEXT\b")
    w.press("the close button", lambda o: same(o, w.close))


def type_text(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", text], check=True, timeout=60)


def preset_check_box(number):
    return lambda o: o.getRole() == pyatspi.ROLE_CHECK_BOX and re.search(rf"(?<!\d){number}(?!\d)", o.name or "")


def to_fm_page(w, orca):
    """From page 5 to the FM radio page through the list of settings pages, by keys: the list opened
    from "More...", the highlight moved down until FM Radio is chosen."""
    for _ in range(12):
        if any(preset_check_box(10)(o) for o in bus.showing(w.main())):
            return
        here = w.focused()
        if here is not None and role_of(here) == pyatspi.ROLE_LIST_ITEM and re.search("FM", name_of(here) or ""):
            w.key("Return")
        elif here is not None and role_of(here) in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM):
            w.key("Down")
        else:
            w.press("More...", lambda o: re.match(r"More", o.name or ""))
        orca.listened()
    raise Failed("the FM radio page not reached through the list of settings pages")


def fm_region(w, orca):
    """The FM region is said with its value as it takes the focus, and each value chosen by keys in
    its closed list."""
    region = w.tab_to("the FM region", bus.role(pyatspi.ROLE_COMBO_BOX))
    value = bus.text_of(region)
    if not value:
        raise Failed(f"{describe(region)} has no value on the bus")
    w.key("Tab")
    eventually("the focus off the region", lambda: not same(w.focused(), region))
    orca.listened()
    orca.mark()
    w.key("shift+Tab")
    focus_on(w, "the region again", lambda o: same(o, region))
    orca.hears("the region with its value", r"\bcombo box\b.*" + re.escape(value))
    for key in ("Down", "Up"):
        orca.listened()
        orca.mark()
        w.key(key)
        chosen = eventually(f"another region by {key}", lambda: (lambda t: t if t != value else None)(bus.text_of(region)))
        orca.hears(f"the region chosen by {key}", re.escape(chosen))
        print(f"{key}: region {chosen}; Orca said {orca.since()}")
        value = chosen


def fm_message_run(w, orca):
    to_page_5(w, orca)
    orca.listened()
    to_fm_page(w, orca)
    fm_region(w, orca)
    check = w.tab_to("preset 1's check box", preset_check_box(1))
    if not states(check).contains(pyatspi.STATE_CHECKED):
        w.key("space")
        eventually("preset 1 switched on", lambda: states(check).contains(pyatspi.STATE_CHECKED))
    orca.listened()
    orca.mark()
    w.key("Tab")
    edit = focus_on(w, "preset 1's frequency", bus.role(pyatspi.ROLE_TEXT))
    orca.listened()
    # Said once, its selected text after its name: not the selection alone before the edit.
    said = orca.since()
    edit_name = name_of(edit)
    named = next((i for i, u in enumerate(said) if edit_name in u), None)
    selected = [i for i, u in enumerate(said) if re.search(r"\bselected\b", u)]
    if named is None or len(selected) > 1 or any(i < named for i in selected):
        raise Failed(f"the preset's edit taking the focus: Orca said {said}")
    type_text("200")
    eventually("200 typed", lambda: "200" in bus.text_of(edit))
    orca.listened()
    orca.mark()
    w.key("Tab")
    eventually("the range message", w.dialog)
    orca.hears("the range message", r"should be between")
    orca.listened()
    orca.mark()
    w.key("Escape")
    eventually("the message closed", lambda: w.dialog() is None)
    orca.listened()
    focus_on(w, lambda: f"{describe(edit)} again after Escape", lambda o: same(o, edit))
    # What Orca said last of a control (an utterance with its role) names the edit.
    roles = r"\b(?:check box|text|push button|combo box|radio button|image|list item)\b"
    named = [u for u in orca.since() if re.search(roles, u)]
    if not named or not re.search(re.escape(name_of(edit)) + r"\W+text\b", named[-1]):
        raise Failed(f"after Escape Orca said {orca.since()}: its last words do not name {describe(edit)}")
    print(f"the message closed: focus on {describe(edit)}; Orca said {orca.since()}")
    w.press("the close button", lambda o: same(o, w.close))


# How soon a close under Orca ends the program, on a loaded machine too (it takes about 0.2 s).
CLOSE_BOUND = 3.0


def returning_run(w, orca, when):
    """A reader that started after the program ("late", on page 1) or that quit and started again
    ("back", on page 2) hears the keys, where the focus goes and the page that NEXT brings, said as
    ever."""
    here = w.named_focus()
    orca.listened()
    orca.mark()
    w.key("Tab")
    moved = eventually("the focus to move on", lambda: (lambda f: f if f is not None and not same(f, here) else None)(
        w.focused()))
    orca.hears(f"the focus on {describe(moved)}", r"^" + re.escape(name_of(moved)))
    # Orca hears keys through the window's bridge, which passes them on only while it knows a
    # client listens: Orca's echo of Tab, as every command of its own, needs it told anew.
    orca.hears("the Tab key", r"^tab$")
    orca.mark()
    act(w, orca, "NEXT", button("NEXT"))
    if when == "late":
        orca.hears("page 2's title", r"^DEVICE RECOGNITION\. ")
    else:
        orca.hears("the recognition's result with page 3", r"^FIRMWARE UPDATE\. Device recognized", bus.RESULT_LIMIT)
    print(f"a reader {when}: Orca said {orca.since()}")
    if when == "back":
        w.press("the close button", lambda o: same(o, w.close))


def ended(pid):
    """Whether the program `pid` has ended (gone, or a zombie its parent has yet to wait for)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def own_registry():
    """The accessibility registry of the run's own buses, which the session bus it was started on
    tells: never the registry of another test running beside it, nor the user's own."""
    mine = f"DBUS_SESSION_BUS_ADDRESS={os.environ['DBUS_SESSION_BUS_ADDRESS']}".encode()
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-f", "at-spi2-registryd"], capture_output=True, text=True)
    for pid in found.stdout.split():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if mine in environ.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    raise Failed("the registry of the run's own accessibility bus is not running")


def close_run(w, orca, way):
    """Closes the window by SIGTERM or by its close button while the accessibility registry answers
    nothing (held stopped, as one starved on a loaded machine), right after a client added a
    listener, which has the toolkit's bridge ask the registry about it: the program must end within
    CLOSE_BOUND all the same."""
    orca.hears("page 1's title and instructions", r"^WELCOME\. Press NEXT")
    if way == "button":
        w.tab_to("the close button", lambda o: same(o, w.close))
    orca.listened()
    registry = own_registry()
    pyatspi.Registry.registerEventListener(bus.on_event, "object:state-changed:checked")
    os.kill(registry, signal.SIGSTOP)
    # The registry goes on soon after the bound: a close that waits for it ends then.
    going_on = threading.Timer(CLOSE_BOUND + 2, lambda: os.kill(registry, signal.SIGCONT))
    going_on.start()
    try:
        time.sleep(0.5)
        start = time.monotonic()
        if way == "signal":
            os.kill(w.pid, signal.SIGTERM)
        else:
            bus.key("space")
        eventually("the program to end", lambda: ended(w.pid), 60)
        took = time.monotonic() - start
    finally:
        going_on.cancel()
        os.kill(registry, signal.SIGCONT)
    if took > CLOSE_BOUND:
        raise Failed(f"the close by {way} took {took:.1f} s, over {CLOSE_BOUND} s")
    print(f"closed by {way} in {took:.2f} s")


def poll(pid):
    """Another client: asks the window for its name, its children and their states every 0.3 s."""
    w = bus.Window(pid)
    while True:
        try:
            main = w.main()
            for child in main:
                child.getState()
            _ = main.name
        except Exception:  # the window changes under the questions
            pass
        time.sleep(0.3)


def main():
    if sys.argv[2] == "poll":
        poll(int(sys.argv[1]))
    pid, run, debug = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    # A reader that comes or goes is told from the one that listens all along: the driver then
    # listens to nothing.
    if not run.startswith("returning"):
        pyatspi.Registry.registerEventListener(bus.on_event, "object:state-changed:focused")
    orca = Orca(debug)
    try:
        w = bus.Window(pid)
        {"update": update_run, "grid": grid_run, "pages": pages_run, "context_menu": context_menu_run,
         "fm_message": fm_message_run, "close_signal": lambda w, orca: close_run(w, orca, "signal"),
         "close_button": lambda w, orca: close_run(w, orca, "button"),
         "returning_late": lambda w, orca: returning_run(w, orca, "late"),
         "returning_back": lambda w, orca: returning_run(w, orca, "back")}[run](w, orca)
        # Within one line, words said twice are heard as surely as across two: in any step.
        Orca.no_sentence_twice(f"{run}, all it said", orca.said())
        # A close ends the window under Orca's questions.
        if not run.startswith("close"):
            orca.nothing_dead(run)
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
