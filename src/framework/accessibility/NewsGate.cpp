#include "framework/accessibility/NewsGate.h"

#include <QAccessible>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "framework/Window.h"
#include "framework/accessibility/AccessibleEvents.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WindowAccessible.h"

namespace fw::detail {

namespace {

int g_quiet = 0;  // UnseenWindowsQuiet scopes alive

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
  if (FocusNewsHeld(event)) return;
  if (StateNewsHeld(event) || LaterNewsHeld(event)) return;
  if (event.type() == QAccessible::Focus && FocusToldAlready(event)) return;
  Emit(event);
}

void PassToBridge(QAccessibleEvent& event) {
  // Straight to the bridge, past the update handler, which stays installed: what the bridge raises
  // while it handles this event comes through the gate too.
  if (!QAccessible::isActive()) return;
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  if (QPlatformAccessibility* bridge = integration ? integration->accessibility() : nullptr) {
    bridge->notifyAccessibilityUpdate(&event);
  }
}

}  // namespace fw::detail

namespace fw {

UnseenWindowsQuiet::UnseenWindowsQuiet() { ++detail::g_quiet; }

UnseenWindowsQuiet::~UnseenWindowsQuiet() { --detail::g_quiet; }

}  // namespace fw
