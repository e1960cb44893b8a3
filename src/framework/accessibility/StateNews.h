#pragma once
// A control's enabled and shown states, its name and its other news (a list's selection, a value),
// as a screen reader hears of them: told once the turn of the event loop is over, and only what the
// turn changed; the focus and the focused control's own news go on at once. A duty that ends and the
// next that starts in the same turn (recognition, then page 3's list) disabled, enabled and
// disabled every frame control, two signals on the bus each time, and Orca prunes what waits in its
// queue (a result among it) when a focus change comes with more than 50 events waiting.
//
// Longer holds: while a window is busy, the controls it changes are told of once the duty is over,
// so that those it refused and granted again, and the pages it passed through, are no news; and
// while the window's announcement is due (its status line changed, a page came), its news waits
// until the announcement has been made, so that the announcement is not queued behind it. A
// control that is not on show is told of once it shows (a client may hold what it read of it
// before) unless no reader can have read it (a page made ahead and never on show while one
// listened, whose controls were named and enabled meanwhile), and only the topmost of a row of controls shown or hidden together (a page) is told of:
// what lies inside it shows with it. A name on show is told at the turn's end unless an
// announcement is due; the focused control's at once, as a reader says it.
class QAccessibleEvent;
class QWidget;

namespace fw::detail {

// Takes a control's enabled change, show, hide or name change to tell later; false for any other
// event (a window's among them), which goes on at once.
bool StateNewsHeld(QAccessibleEvent& event);
// Tells the name news of `widget` that waited for its focus (a radio button's), before the focus.
void TellNameBeforeFocus(QWidget* widget);
// Keeps track from now on of the controls a reader may have read: those on show while one listened.
void WatchWhatReadersSee();
// Takes any other news of a control but the focus and what the focused control tells, to tell at
// the turn's end or once its window's due announcement has been made (a text's changes then not at
// all: nobody reads a text they are not in from its news); false for what goes on at once.
bool LaterNewsHeld(QAccessibleEvent& event);
// A busy window's news (BusyWindows.h) waits for its duty's end; a duty is over: told at the turn's end.
void StateNewsAfterDuty();
// An announcement of `top` is due / has been made (its news told right after it).
void ExpectAnnouncement(QWidget* top);
void AnnouncementMade(QWidget* top);

}  // namespace fw::detail
