#pragma once
// Every accessibility event on its way to a screen reader, the toolkit's (through the update handler
// installed here) and the framework's own: sent now, held to be told later, or dropped. Orca 43
// drops what waits in its queue behind a focus change once more than 50 events wait, an
// announcement among them, so the window sends news, not noise: no event of a window that is not on
// show, no text news of a hidden control, no focus told twice for the same object, and what the
// focus and state holds (FocusNews.h, StateNews.h) leave of a busy period or a turn.
#include <QAccessible>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace fw::detail {

// Installs the update handler once; harmless to call again.
void InstallNewsGate();
// `event` on its way: sent (Emit), held or dropped.
void Route(QAccessibleEvent& event);
// The toolkit's own way on to its bridge, past the update handler.
void PassToBridge(QAccessibleEvent& event);
// A change of a text's content, caret or selection.
bool IsTextNews(QAccessible::Event type);
// The widget an interface reads: its own object, or its nearest ancestor's (a table's cell).
QWidget* WidgetRead(QAccessibleInterface* iface);

}  // namespace fw::detail
