"""Counts the events the demo sends on the accessibility bus for each action a user takes by keys,
by type, with the objects the focus went to on the way, and the events that stood before the
action's announcement in a reader's queue: those sent after the action was over (its result on the
status band, else the key) and before the notification that says it. A measuring tool, and with
`check` the test of the bounds a screen reader needs (Orca 43 drops the showing events of an
unfocused notification once more than 50 events wait): run under the bus set-up of
accessibility_bus.sh, as `accessibility_bus.sh DEMO EXIT_MARK_LIBRARY event_counts [check]`.

Usage: event_counts.py PID update|grid [check]
  update: NEXT from page 1 to 2, the recognition's end with page 3, the update's end, page 4 by its
          shortcut, RESTORE, the language dialog's opening, each Down in it, a language switch;
  grid:   (with --product 0x6010 1.2) NEXT from page 1 to 2 and on to 3 (the recognition's end)
          and 5, a check cell toggled by space, SAVE, page 4 by its shortcut with the failure of its
          lookup (nothing archived), NEXT from page 4 to 5, the FM Radio page chosen from the list
          of pages, its region changed by Down (the presets filled again); on the way, page 3's
          read-only path of the image reads READ_ONLY and not EDITABLE, an FM preset's edit the
          reverse.
An action's events are those that come from its key until the window has sent nothing for QUIET
seconds after its end (its page, or its result announced and shown). With `check` it fails when an
action sends more than MOST events in all (an arrow in the language dialog more than ARROW_MOST) or
more than BEFORE between its end and its announcement, or where SAVE hides and shows an object
again or tells a name that did not change."""
import collections
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
import pyatspi  # noqa: E402

QUIET = 3.0
MOST = 50
BEFORE = 10
ARROW_MOST = 10  # a user arrows on before a reader has heard the last: three arrows of 26 flood it

heard = []  # (type, role, words, source described) of each event since the action's key
changes = []  # (source's path and role, type, detail1, any_data) of the same events
focus_path = []
last_event = [time.monotonic()]
# With EVENT_COUNTS_SOURCES set, each action's events are also listed by source.
list_sources = bool(os.environ.get("EVENT_COUNTS_SOURCES"))
checking = False
over = []  # what went past a bound


def words_of(event):
    """The words an event carries: a notification's label, a status bar's new name."""
    source = event.source
    role = bus.role_of(source)
    if role == pyatspi.ROLE_NOTIFICATION:
        return " ".join(" ".join((bus.name_of(child) or "").split()) for child in bus.children(source))
    if event.type.startswith("object:property-change:accessible-name"):
        return " ".join(str(bus.name_of(source) or "").split())
    return ""


def on_any(event):
    """Counts `event`; a late reply to a question about its source is asked again, as a lost event
    would count as one the window did not send."""
    last_event[0] = time.monotonic()
    try:
        changes.append((f"{bus.patiently(event.source.getRoleName)} {event.source.path}", event.type, event.detail1,
                        event.any_data))
    except Exception:  # gone by now
        changes.append((None, event.type, 0, None))
    try:
        role = bus.role_of(event.source)
        heard.append((event.type, role, words_of(event), bus.describe(event.source) if list_sources else ""))
    except Exception:  # gone by now
        heard.append((event.type, None, "", "?"))
    if event.type.startswith("object:state-changed:focused") and event.detail1:
        try:
            focus_path.append(bus.describe(event.source))
        except Exception:  # gone by now
            focus_path.append("?")


def before_said(said):
    """The events between the action's end and the notification that says `said` (their indices in
    `heard`); None when it was not said."""
    told = next((i for i, (kind, role, words, _) in enumerate(heard)
                 if role == pyatspi.ROLE_NOTIFICATION and kind.startswith("object:state-changed:showing")
                 and re.search(said, words)), None)
    if told is None:
        return None
    shown = [i for i, (kind, role, words, _) in enumerate(heard[:told])
             if role == pyatspi.ROLE_STATUS_BAR and kind.startswith("object:property-change:accessible-name")
             and words and re.search(said, words)]
    end = shown[-1] if shown else -1
    return range(end + 1, told)


def named(w):
    """The name of each object on show in the main window, by role and path."""
    return {f"{bus.patiently(o.getRoleName)} {o.path}": bus.name_of(o) for o in bus.showing(w.main())}


def needless(names_before):
    """What a reader was told for nothing since the key: an object hidden and shown again (or shown
    and hidden), and a name told that the object already had when the key was pressed."""
    found = []
    shown = {}
    for path, kind, detail, data in changes:
        if path is None:
            continue
        if kind.startswith("object:state-changed:showing"):
            if shown.get(path, detail) != detail:
                found.append(f"{path} {'shown' if detail else 'hidden'} again")
            shown[path] = detail
        elif (kind.startswith("object:property-change:accessible-name") and path in names_before
              and str(data or "") == names_before[path]):
            found.append(f"{path} told its unchanged name '{data}'")
    return found


def measure(what, press, done, said=None, most=MOST, steady=None):
    """Presses (`press`), waits for `done` and then for QUIET seconds without an event; prints the
    events counted meanwhile, by type, where the focus went, and how many stood before the
    announcement that says `said` (a pattern). With `steady` (the window, `w`), also what the action
    told for nothing (needless)."""
    names_before = named(steady) if steady else None
    heard.clear()
    changes.clear()
    focus_path.clear()
    press()
    done()
    while time.monotonic() - last_event[0] < QUIET:
        bus.pump()
        time.sleep(0.1)
    kinds = collections.Counter(kind for kind, _, _, _ in heard)
    listed = ", ".join(f"{kind.replace('object:', '')} {n}" for kind, n in kinds.most_common())
    ahead_of = before_said(said) if said else None
    before = None if ahead_of is None else len(ahead_of)
    ahead = "" if not said else "; not said" if before is None else f"; {before} before it was said"
    print(f"{what}: {len(heard)} events{ahead} ({listed})")
    print(f"{what}: the focus went to {' > '.join(focus_path) or 'nothing new'}")
    if list_sources:
        for source, n in sorted(collections.Counter(f"{k.replace('object:', '')} {s}" for k, _, _, s in heard).items()):
            print(f"    {n:4} {source}")
        for i in ahead_of or []:
            print(f"    before it was said: {heard[i][0].replace('object:', '')} {heard[i][3]}")
    if len(heard) > most:
        over.append(f"{what}: {len(heard)} events in all, more than {most}")
    if steady:
        for n in needless(names_before):
            print(f"{what}: {n}")
            over.append(f"{what}: {n}")
    if said and (before is None or before > BEFORE):
        over.append(f"{what}: {'not said' if before is None else f'{before} events before it was said'}")


def to_key(w, name, wanted):
    """Tabs to the control `name` and lets what that brought pass before it is pressed."""
    o = w.tab_to(name, wanted)
    while time.monotonic() - last_event[0] < 1.0:
        bus.pump()
        time.sleep(0.1)
    return o


def texts_change(w, what):
    before = w.texts()
    return lambda: bus.eventually(f"{what}: its texts", lambda: (lambda t: t and t != before)(w.texts()),
                                  bus.RESULT_LIMIT)


def next_page(w, what, said):
    """NEXT pressed by space once Tab reached it; done when the page's texts changed."""
    to_key(w, "NEXT", bus.button("NEXT"))
    measure(what, lambda: w.key("space"), texts_change(w, what), said)


def shortcut_to_page_4(w, what, said):
    to_key(w, "page 4's shortcut", lambda o: bus.button(r".*RESTORE.*")(o) and o.name != "RESTORE")
    measure(what, lambda: w.key("space"), texts_change(w, what), said)


def update_run(w):
    bus.eventually("page 1's texts", w.texts)
    next_page(w, "NEXT, page 1 to 2", r"^DEVICE RECOGNITION\. ")
    to_key(w, "NEXT", bus.button("NEXT"))
    measure("the recognition's end, with page 3", lambda: w.key("space"),
            lambda: bus.eventually("the new-firmware question", w.dialog, bus.RESULT_LIMIT),
            r"^FIRMWARE UPDATE\. Device recognized")
    w.press("YES", bus.button("YES"))
    bus.eventually("the save dialog's file name focused",
                   lambda: w.dialog() and w.focused() and w.focused().getRole() == pyatspi.ROLE_TEXT,
                   bus.RESULT_LIMIT)
    measure("the update's end", lambda: bus.key("Return"), lambda: w.result("Firmware updated successfully"),
            r"Firmware updated successfully")
    shortcut_to_page_4(w, "page 4 by its shortcut", r"^FIRMWARE RESTORE\. ")
    to_key(w, "RESTORE", bus.button("RESTORE"))
    measure("RESTORE", lambda: w.key("space"), lambda: w.result("Firmware restored successfully"),
            r"Firmware restored successfully")
    to_key(w, "the flag", bus.button(r".*English.*"))
    measure("the language dialog's opening", lambda: w.key("space"),
            lambda: bus.eventually("the language dialog", lambda: w.dialog() and w.dialog().name and w.dialog()))
    w.tab_to("a language", bus.role(pyatspi.ROLE_RADIO_BUTTON))
    german = None
    for _ in range(12):
        here = w.named_focus()
        if re.search("Deutsch|German", bus.name_of(here)):
            german = here
            break
        # Each arrow chooses a language and words the dialog in it; a reader says the new one.
        measure(f"Down from {bus.name_of(here)} in the language dialog", lambda: w.key("Down"),
                lambda: bus.eventually("the next language", lambda: not bus.same(w.focused(), here)),
                most=ARROW_MOST)
    if german is None:
        raise bus.Failed("German not reached with the arrow keys")
    w.key("space")
    to_key(w, "OK", bus.button("OK"))
    measure("a language switch", lambda: w.key("space"),
            lambda: bus.eventually("the language dialog to close", lambda: w.dialog() is None),
            r"^FIRMWARE-WIEDERHERSTELLUNG\. ")
    w.press("the close button", lambda o: bus.same(o, w.close))


def reads_as_text(w, what, wanted, read_only):
    """The showing text `wanted` tells a reader by its states whether it is one to read (READ_ONLY,
    not EDITABLE) or one to type into (the reverse)."""
    text = bus.eventually(what, lambda: next((o for o in bus.showing(w.main())
                                              if bus.role_of(o) == pyatspi.ROLE_TEXT and wanted(o)), None))
    text.clearCache()
    states = bus.states(text)
    read, edit = states.contains(pyatspi.STATE_READ_ONLY), states.contains(pyatspi.STATE_EDITABLE)
    if (read, edit) != (read_only, not read_only):
        raise bus.Failed(f"{what} reads READ_ONLY {read}, EDITABLE {edit}")


def grid_run(w):
    bus.eventually("page 1's texts", w.texts)
    next_page(w, "NEXT, page 1 to 2", r"^DEVICE RECOGNITION\. ")
    next_page(w, "NEXT, page 2 to 3 (the recognition's end)", r"^FIRMWARE UPDATE\. Device recognized")
    reads_as_text(w, "page 3's read-only path of the image", lambda o: "Firmware To Update" in (o.name or ""), True)
    next_page(w, "NEXT, page 3 to 5", r"^DEVICE SETTING\. ")
    cell = w.tab_to("a check cell of the grid", bus.role(pyatspi.ROLE_CHECK_BOX))
    checked = bus.states(cell).contains(pyatspi.STATE_CHECKED)
    measure(f"toggle of {bus.describe(cell)}", lambda: w.key("space"),
            lambda: bus.eventually("the cell toggled", lambda: bus.states(cell).contains(pyatspi.STATE_CHECKED)
                                   != checked))
    to_key(w, "SAVE", bus.button("SAVE"))
    measure("SAVE", lambda: w.key("space"), lambda: w.result("Device setting saved successfully"),
            r"Device setting saved successfully", steady=w)
    shortcut_to_page_4(w, "page 4 by its shortcut, its lookup failing", r"^FIRMWARE RESTORE\. Failed")
    next_page(w, "NEXT, page 4 to 5", r"^DEVICE SETTING\. ")
    to_key(w, "More...", bus.button(r"More.*"))
    w.key("space")
    bus.eventually("the list of pages focused", lambda: w.focused() and w.focused().getRole() == pyatspi.ROLE_LIST_ITEM)
    while not re.search("FM Radio", bus.name_of(w.named_focus())):
        here = w.named_focus()
        w.key("Down")
        bus.eventually("the next page in the list", lambda: not bus.same(w.focused(), here))
    measure("FM Radio chosen from the list of pages", lambda: w.key("Return"), texts_change(w, "FM Radio"),
            r"^DEVICE SETTING\. FM Radio")
    reads_as_text(w, "an FM preset's edit", lambda o: True, False)
    # A region fills the ten presets again.
    to_key(w, "the FM region", bus.role(pyatspi.ROLE_COMBO_BOX))
    measure("the FM region changed by Down", lambda: w.key("Down"), lambda: time.sleep(0.5))
    w.press("the close button", lambda o: bus.same(o, w.close))


def main():
    global checking
    pid, run = int(sys.argv[1]), sys.argv[2]
    checking = sys.argv[3:4] == ["check"]
    bus.listen()
    pyatspi.Registry.registerEventListener(on_any, "object", "window", "focus")
    try:
        w = bus.Window(pid)
        {"update": update_run, "grid": grid_run}[run](w)
    except bus.Failed as failure:
        print(f"{run}: {failure}")
        return 1
    if checking and over:
        print("\n".join(f"FAILED: {o}" for o in over))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
