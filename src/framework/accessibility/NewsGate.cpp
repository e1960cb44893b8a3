#include "framework/accessibility/NewsGate.h"

#include <QAccessible>
#include <QWidget>

#include "framework/accessibility/OwnWindows.h"
#include "framework/accessibility/WayOut.h"

namespace fw::detail {

namespace {

int g_quiet = 0;  // UnseenWindowsQuiet scopes alive
NewsHolds g_holds;

void ToTheGate(QAccessibleEvent* event) { Route(*event); }

// A table or list told to have the focus: what has the focus is its item (a grid's cell), which it
// tells of itself, and a reader that hears the table and then the cell says both.
QAccessibleInterface* FocusedItemOf(QAccessibleEvent& event) {
  QAccessibleInterface* iface =
      event.type() == QAccessible::Focus && event.child() < 0 ? event.accessibleInterface() : nullptr;
  if (!iface || !(iface->tableInterface() || iface->role() == QAccessible::List)) return nullptr;
  return iface->focusChild();
}

// A window of its own that is not on show (a drop-down's pop-up): its enabled state is read afresh
// when it shows.
bool IsHiddenWindowsState(const QAccessibleEvent& event, const QWidget* widget) {
  return event.type() == QAccessible::StateChanged && widget->isWindow() &&
         static_cast<const QAccessibleStateChangeEvent&>(event).changedStates().disabled;
}

}  // namespace

bool IsTextNews(QAccessible::Event type) {
  switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
      return true;
    default:
      return false;
  }
}

QWidget* WidgetRead(QAccessibleInterface* iface) {
  for (int depth = 0; iface && depth < 8; ++depth, iface = iface->parent()) {
    if (auto* widget = qobject_cast<QWidget*>(iface->object())) return widget;
  }
  return nullptr;
}

void HandNewsHolds(const NewsHolds& holds) { g_holds = holds; }

void InstallNewsGate() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installUpdateHandler(&ToTheGate);
}

void Route(QAccessibleEvent& event) {
  const auto* widget = qobject_cast<const QWidget*>(event.object());
  // Windows made hidden (pages made ahead) were seen by no screen reader; a text it cannot see
  // changing (a page's release notes filled while another shows) is nothing it could read.
  if (widget && !widget->isVisible() &&
      (g_quiet > 0 || IsTextNews(event.type()) || IsHiddenWindowsState(event, widget))) {
    return;
  }
  // Left out of the tree (a label a radio button speaks for, a bare picture): a reader cannot find
  // it, and its news only lengthens the queue.
  if (IsOffTheBus(event.object())) return;
  if (QAccessibleInterface* item = FocusedItemOf(event)) {
    QAccessibleEvent focus(item, QAccessible::Focus);
    Route(focus);
    return;
  }
  if (g_holds.focusHeld(event)) return;
  if (g_holds.stateHeld(event) || g_holds.laterHeld(event)) return;
  if (event.type() == QAccessible::Focus) {
    if (g_holds.focusToldAlready(event)) return;
    if (QWidget* focused = WidgetRead(event.accessibleInterface())) g_holds.beforeFocus(focused);
  }
  Emit(event);
}

void Deliver(QAccessibleEvent& event) {
  // As the toolkit does before its update handler: a table's interface follows its model first.
  if (event.type() == QAccessible::TableModelChanged) {
    QAccessibleInterface* iface = event.accessibleInterface();
    if (QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr) {
      table->modelChange(static_cast<QAccessibleTableModelChangeEvent*>(&event));
    }
  }
  Route(event);
}

void QuietUnseenWindows(int by) { g_quiet += by; }

}  // namespace fw::detail
