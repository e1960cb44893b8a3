/*
 * Answers accessibility queries about a context menu and its items. MakeMenuInterface picks one of
 * two adapters, one for the menu and one for an action in it. Neither adapter stores the other:
 * each reaches it through queryAccessibleInterface, using the QMenu or QAction as the key. Names,
 * states and positions are read from those live objects at each call, so no copy has to be kept in
 * step.
 */
#include "framework/accessibility/MenuAccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"

namespace fw::detail {

namespace {

// A menu shown over one of the framework's top-level windows.
bool IsContextMenu(const QObject* object) {
  const auto* menu = qobject_cast<const QMenu*>(object);
  const QWidget* owner = menu ? menu->parentWidget() : nullptr;
  const Window* window = owner ? Windows().WindowOf(owner) : nullptr;
  // WidgetOf must lead back to the owner itself, so a menu whose parent is merely a widget inside
  // a framework window does not count.
  return window && Windows().WidgetOf(window) == owner && owner->isWindow();
}

// An item of such a menu, read through its action.
class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  // The action is handed to the base class as the object, and ContextMenuAccessible::indexOfChild
  // relies on that to recognise its items.
  MenuItemAccessible(QMenu* menu, QAction* action) : QAccessibleObject(action), menu_(menu), action_(action) {}

  // Both pointers are QPointers, which turn null when the menu or action is destroyed while this
  // interface still exists.
  bool isValid() const override { return menu_ && action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return action_ && t == QAccessible::Name ? ToQt(StripMnemonic(FromQt(action_->text()))) : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // actionGeometry is relative to the menu, while an interface's rectangle is in screen
    // coordinates.
    const QRect at = menu_->actionGeometry(action_);
    return {menu_->mapToGlobal(at.topLeft()), at.size()};
  }
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !menu_->isVisible() || !action_->isVisible();
    // A separator counts as disabled, which also makes it unfocusable and keeps actionNames and
    // doAction from offering or running a press on it.
    s.disabled = action_->isSeparator() || !action_->isEnabled();
    s.focusable = !s.disabled;
    // An action never holds keyboard focus, so the menu's highlighted entry stands for it,
    // matching focusChild of the menu.
    s.focused = menu_->activeAction() == action_;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() && !state().disabled ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !isValid() || state().disabled) return;
    // Chosen as Return chooses it, so that the menu closes with it as its answer; after the call,
    // as the menu's answer may open a dialog.
    AfterTheCall(menu_, [menu = menu_, action = action_] {
      // The lambda holds its own QPointers rather than this interface, and checks them again
      // because the action may have gone since the request.
      if (!menu || !action) return;
      // Return triggers whichever entry is active, so this one has to be made active before the
      // key is sent.
      menu->setActiveAction(action);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(menu, &press);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// Child indexes are positions in QMenu::actions(), with separators and invisible actions counted:
// for Copy, a separator and Paste, Paste is child 2 of 3. Count, child and indexOfChild must keep
// to that same list.
class ContextMenuAccessible : public QAccessibleWidget {
 public:
  explicit ContextMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(widget()->parentWidget());
  }
  int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = Menu()->actions();
    return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child whose object is no QAction, or an action from another menu, gives -1.
    auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
    return action ? static_cast<int>(Menu()->actions().indexOf(action)) : -1;
  }
  QAccessibleInterface* focusChild() const override {
    QAction* active = Menu()->activeAction();
    return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* at = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return at ? QAccessible::queryAccessibleInterface(at) : nullptr;
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

}  // namespace

QAccessibleInterface* MakeMenuInterface(QObject* object) {
  if (IsContextMenu(object)) return new ContextMenuAccessible(static_cast<QMenu*>(object));
  auto* action = qobject_cast<QAction*>(object);
  // Ownership decides here: an action whose QObject parent is not the menu showing it gets
  // nullptr.
  if (!action || !IsContextMenu(action->parent())) return nullptr;
  return new MenuItemAccessible(static_cast<QMenu*>(action->parent()), action);
}

bool IsShownContextMenu(const QWidget* widget) { return widget && widget->isVisible() && IsContextMenu(widget); }

}  // namespace fw::detail
