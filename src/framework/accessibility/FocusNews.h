#pragma once
// What a screen reader hears of the focus when it moves for the program rather than for the user.
//
// While a modal dialog closes, the focus may pass through several controls: back to the control
// that opened the dialog, on to where the program puts it afterwards, and the toolkit still tells
// of a move the dialog interrupted (a message box shown while the focus left an edit by Tab). Orca
// says the last it was told, which need not be where the focus is. So the focus events of the
// dialog's owner are held back from the dialog's end until the event that ended it is over; then
// one tells of the control that has the focus. What the program does to a control's text meanwhile
// (an edit put back to its last good value) is not told: Orca would take the edit's caret news for
// the focus and say its text in place of the control, and the focus event that follows reads the
// text as it is then.
//
// While a window is busy it disables its controls one after the other, and the toolkit passes the
// focus along each of them (SAVE, NEW DEVICE, DEFAULT, About, the flag), every stop a focus change
// a screen reader says, and drops it where none is left. So a busy window's focus is told of no
// more until the duty is over and the focus is back where the program puts it then: the button the
// user pressed, as a rule, which is no news to a reader that heard it before the duty.
//
// Any other focus move is told once the window has drawn what the turn changed: a screen reader asks
// the window about the new focus at once, and a window still drawing answers late; under load too
// late for the reader's time-out, and the reader then takes the control for gone and says nothing.
//
// A reader that comes while the program runs is heard of by the window only once the registry has
// answered its question; a focus move meanwhile went to a bridge that sent it nowhere. So once the
// bridge sends focus events, such a move is told again, for the control that has the focus then.
//
// And the same object is never told to have the focus twice in a row: Orca says nothing for it, but
// counts it among the events that make it prune its queue.
class QAccessibleEvent;
class QWidget;

namespace fw::detail {

// A modal dialog (or a context menu) over `top` ends: `top`'s focus events are held back from now on.
void HoldFocusNews(QWidget* top);
// The dialog has gone: once the current event is over and the window has drawn it, the hold ends with one focus event for the
// control that has the focus, when it is in that window. A menu's close tells of none by itself.
void ReleaseFocusNewsLater();
// A busy window's focus (BusyWindows.h) is told of no more until its duty is over. `top`'s duty is
// over: once what its end posted is over (the focus put back), one focus event for the control that
// has `top`'s focus.
void FocusNewsAfterDuty(QWidget* top);
// Whether `event` is one of the focus or text events held back now (it is then not to be sent).
bool FocusNewsHeld(QAccessibleEvent& event);
// Whether `event`, a focus event on its way out, tells of the object told last to have the focus;
// if not, it is that object from now on.
bool FocusToldAlready(QAccessibleEvent& event);
// A new listener (a test's recorder) knows of no focus yet.
void ForgetFocusTold();
// From now on, a focus move the bridge sent nowhere is told again once it sends focus events.
void TellFocusToLateReaders();
// The toolkit gives `widget` the focus. Where its caret lands and what it selects as it takes the
// focus (an edit selects its text) is told by the focus event, which reads the text with its
// selection: the caret and selection news of that moment are dropped, or Orca says the selection
// and then the control with it again.
void FocusArriving(QWidget* widget);

}  // namespace fw::detail
