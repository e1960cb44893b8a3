#pragma once
// For a kind whose interface a factory of the framework's makes: the toolkit asks for an interface
// already while a widget's own constructor runs, before the factory can know the widget, and keeps
// what it got then (only an active assistive technology asks that early).
#include <QAccessible>
#include <QWidget>

namespace fw::detail {

// Drops the toolkit's own interface of `widget`, unless it is one of `Ours`: the next query gets
// the factory's.
template <class... Ours>
void DropToolkitInterface(QWidget* widget) {
  if (!widget || !QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface && !(dynamic_cast<Ours*>(iface) || ...)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace fw::detail
