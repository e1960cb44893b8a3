#include "framework/detail/FocusNews.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

#include "framework/detail/Accessibility.h"
#include "framework/detail/FocusKeeper.h"

namespace fw::detail {

namespace {

struct Hold {
  QPointer<QWidget> top;
  QAccessible::Id last = 0;  // the interface of the last focus event held back
  bool releasing = false;
};

std::optional<Hold> g_hold;

// The widget an interface reads: its own object, or its nearest ancestor's (a table's cell).
QWidget* WidgetRead(QAccessibleInterface* iface) {
  for (int depth = 0; iface && depth < 8; ++depth, iface = iface->parent()) {
    if (auto* widget = qobject_cast<QWidget*>(iface->object())) return widget;
  }
  return nullptr;
}

void Release() {
  const std::optional<Hold> hold = std::exchange(g_hold, std::nullopt);
  if (!hold || !hold->top || !Listening()) return;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != hold->top) return;
  // What was held of the focused control itself (a grid's cell), else what the control reads as
  // focused inside it (its cell), else the control.
  QAccessibleInterface* told = hold->last ? QAccessible::accessibleInterface(hold->last) : nullptr;
  if (!told || !told->isValid() || WidgetRead(told) != focus) {
    told = QAccessible::queryAccessibleInterface(focus);
    if (QAccessibleInterface* inside = told ? told->focusChild() : nullptr) told = inside;
  }
  if (!told) return;
  QAccessibleEvent event(told, QAccessible::Focus);
  Deliver(event);
}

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

}  // namespace

void HoldFocusNews(QWidget* top) {
  if (!top || !Listening()) return;
  if (g_hold && g_hold->top == top) return;
  g_hold = Hold{top};
}

void ReleaseFocusNewsLater() {
  if (!g_hold || g_hold->releasing || !QCoreApplication::instance()) return;
  g_hold->releasing = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &Release, Qt::QueuedConnection);
}

bool FocusNewsHeld(QAccessibleEvent& event) {
  if (event.type() == QAccessible::Focus && BusyFocusToldAgain(WidgetRead(event.accessibleInterface()))) return true;
  if (!g_hold || !(event.type() == QAccessible::Focus || IsTextNews(event.type()))) return false;
  QAccessibleInterface* iface = event.accessibleInterface();
  const QWidget* widget = WidgetRead(iface);
  if (!widget || !g_hold->top || widget->window() != g_hold->top) return false;
  if (event.type() == QAccessible::Focus) g_hold->last = QAccessible::uniqueId(iface);
  return true;
}

}  // namespace fw::detail
