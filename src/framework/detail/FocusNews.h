#pragma once
// What a screen reader hears of the focus while a modal dialog closes. The focus may pass through
// several controls then: back to the control that opened the dialog, on to where the program puts
// it afterwards, and the toolkit still tells of a move the dialog interrupted (a message box shown
// while the focus left an edit by Tab). Orca says the last it was told, which need not be where the
// focus is. So the focus events of the dialog's owner are held back from the dialog's end until the
// event that ended it is over; then one tells of the control that has the focus. What the program
// does to a control's text meanwhile (an edit put back to its last good value) is not told: Orca
// would take the edit's caret news for the focus and say its text in place of the control, and
// the focus event that follows reads the text as it is then.
class QAccessibleEvent;
class QWidget;

namespace fw::detail {

// A modal dialog (or a context menu) over `top` ends: `top`'s focus events are held back from now on.
void HoldFocusNews(QWidget* top);
// The dialog has gone: once the current event is over, the hold ends with one focus event for the
// control that has the focus, when it is in that window. A menu's close tells of none by itself.
void ReleaseFocusNewsLater();
// Whether `event` is one of the focus or text events held back now (it is then not to be sent), or
// a focus event that tells again of the control a busy window's focus waits on.
bool FocusNewsHeld(QAccessibleEvent& event);

}  // namespace fw::detail
