#pragma once
// Every accessibility event on its way to a screen reader, the toolkit's (through the update handler
// installed here) and the framework's own: sent now, held to be told later, or dropped. Orca 43
// drops what waits in its queue behind a focus change once more than 50 events wait, an
// announcement among them, so the window sends news, not noise: no event of a window that is not on
// show, no text news of a hidden control, no focus told twice for the same object, and what the
// focus and state holds (FocusNews.h, StateNews.h) leave of a busy period or a turn.
//
// The holds sit below the gate: they send what they release through it again, or straight out
// (WayOut.h). So the gate includes none of them; the layer's top hands them to it (NewsHolds).
#include <QAccessible>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace fw::detail {

// What the gate asks of the holds, in this order, before an event goes out.
struct NewsHolds {
  // Whether the focus hold keeps `event` (a focus or text event) back.
  bool (*focusHeld)(QAccessibleEvent& event) = [](QAccessibleEvent&) { return false; };
  // Whether the state hold keeps `event` back: a control's states and name, then its other news.
  bool (*stateHeld)(QAccessibleEvent& event) = [](QAccessibleEvent&) { return false; };
  bool (*laterHeld)(QAccessibleEvent& event) = [](QAccessibleEvent&) { return false; };
  // Whether a focus event tells of the object told last to have the focus.
  bool (*focusToldAlready)(QAccessibleEvent& event) = [](QAccessibleEvent&) { return false; };
  // A focus event for `widget` goes out now: what waited for it (a radio button's name) goes first.
  void (*beforeFocus)(QWidget* widget) = [](QWidget*) {};
};

// The holds the gate asks from now on; harmless to hand again.
void HandNewsHolds(const NewsHolds& holds);
// Installs the update handler once; harmless to call again.
void InstallNewsGate();
// The framework's own events on their way: through the same gate as the toolkit's.
void Deliver(QAccessibleEvent& event);
// `event` on its way: sent (Emit), held or dropped.
void Route(QAccessibleEvent& event);
// A change of a text's content, caret or selection.
bool IsTextNews(QAccessible::Event type);
// The widget an interface reads: its own object, or its nearest ancestor's (a table's cell).
QWidget* WidgetRead(QAccessibleInterface* iface);
// While above zero (UnseenWindowsQuiet alive), no news of a window not on show goes out.
void QuietUnseenWindows(int by);

}  // namespace fw::detail
