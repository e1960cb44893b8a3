#pragma once
// For the interfaces the framework makes of its own: the toolkit asks for an interface already while
// a widget's own constructor runs, before the factory can know the widget, and keeps what it got
// then (only an active assistive technology asks that early); and an action an assistive technology
// asks of one runs once its call has been answered.
#include <QAccessible>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

#include "framework/toolkit/Later.h"

namespace fw::detail {

// Drops the toolkit's own interface of `widget`, unless it is one of `Ours`: the next query gets
// the factory's.
template <class... Ours>
void DropToolkitInterface(QWidget* widget) {
  if (!widget || !QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface && !(dynamic_cast<Ours*>(iface) || ...)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Runs `action` once the assistive technology's call that asked for it has been answered: a click
// may open a dialog, whose loop would keep that call (and the screen reader) waiting until it
// closed. Dropped when `context` is gone by then.
inline void AfterTheCall(QObject* context, std::function<void()> action) {
  if (context) AfterTheTurn(std::move(action), context);
}

}  // namespace fw::detail
