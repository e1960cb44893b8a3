#pragma once
// For the interfaces the framework makes of its own: the toolkit asks for an interface already while
// a widget's own constructor runs, before the factory can know the widget, and keeps what it got
// then (only an active assistive technology asks that early); and an action an assistive technology
// asks of one runs once its call has been answered.
#include <QAccessible>
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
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

// Interfaces registered with the toolkit's cache by key, deleted with their owner.
template <class Key>
class OwnedInterfaces {
 public:
  OwnedInterfaces() = default;
  OwnedInterfaces(const OwnedInterfaces&) = delete;
  OwnedInterfaces& operator=(const OwnedInterfaces&) = delete;
  ~OwnedInterfaces() {
    for (const auto& [key, id] : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  template <class Make>
  QAccessibleInterface* Get(const Key& key, Make&& make) {
    if (const auto found = ids_.find(key); found != ids_.end()) {
      if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found->second)) return iface;
    }
    QAccessibleInterface* iface = make();
    ids_[key] = QAccessible::registerAccessibleInterface(iface);
    return iface;
  }

 private:
  std::map<Key, QAccessible::Id> ids_;
};

// An object with no widget and no children of its own under an interface of the toolkit's cache
// (a list's entry, a cell's option), known by that parent's id.
class ChildlessInterface : public QAccessibleInterface {
 public:
  explicit ChildlessInterface(QAccessibleInterface* parent) : parent_(QAccessible::uniqueId(parent)) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(parent_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 private:
  QAccessible::Id parent_;
};

}  // namespace fw::detail
