#include "framework/accessibility/WindowAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <utility>

#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Static.h"
#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/MenuAccessible.h"
#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/OwnWindows.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw::detail {

namespace {

QAccessible::Role ToolkitRole(const Window& window) {
  switch (window.GetAccessibleRole()) {
    case AccessibleRole::PushButton:
      return QAccessible::PushButton;
    case AccessibleRole::Label:
      return QAccessible::StaticText;
    case AccessibleRole::Picture:
    case AccessibleRole::Hidden:
      return QAccessible::Graphic;
    case AccessibleRole::Automatic:
      break;
  }
  if (window.Impl().accessibleAnnounced) return QAccessible::StatusBar;
  if (const auto* button = dynamic_cast<const Button*>(&window)) {
    switch (button->Kind()) {
      case ControlKind::CheckBox:
        return QAccessible::CheckBox;
      case ControlKind::RadioButton:
        return QAccessible::RadioButton;
      case ControlKind::GroupBox:
        return QAccessible::Grouping;
      default:
        return QAccessible::PushButton;
    }
  }
  if (const auto* still = dynamic_cast<const Static*>(&window)) {
    if (!still->IsPicture()) return QAccessible::StaticText;
    if (still->GetStyle() & CS_NOTIFY) return QAccessible::PushButton;
    if (!still->Impl().accessibleName.empty()) return QAccessible::Graphic;
    return QAccessible::Pane;  // a frame around pages; a bare picture stays off the bus
  }
  if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) {
    if (dialog->Template().style & DS_CHILD) return QAccessible::Pane;
    return (dialog->Template().style & DS_APPWINDOW) ? QAccessible::Window : QAccessible::Dialog;
  }
  return QAccessible::Client;
}


class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    const Window* window = Own();
    return window ? ToolkitRole(*window) : QAccessible::NoRole;
  }

  QString text(QAccessible::Text t) const override {
    const Window* window = Own();
    if (window && t == QAccessible::Name) {
      std::string name = window->GetAccessibleName();
      window->Impl().accessibleNameKnown = name;
      return ToQt(name);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* button = dynamic_cast<const Button*>(Own())) {
      const QAccessible::Role r = role();
      if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) {
        s.checkable = true;
        s.checked = button->GetCheck() == BST_CHECKED;
      }
      if (r == QAccessible::PushButton && (button->GetStyle() & CS_DEFAULT)) s.defaultButton = true;
    }
    if (const Window* window = Own(); window && window->Impl().accessibleOpensList) {
      s.hasPopup = true;
      s.expandable = true;
      s.expanded = window->Impl().accessibleListOpen;
      s.collapsed = !window->Impl().accessibleListOpen;
    }
    return s;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    const Window* window = Own();
    if (!window) return found;
    const auto add = [&](const Window* other, QAccessible::RelationFlag relation) {
      if (!(match & relation) || !other) return;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(WidgetOf(other))) {
        found.append({iface, relation});
      }
    };
    add(window->GetAccessibleLabel(), QAccessible::Label);
    for (const auto& labelled : window->Impl().accessibleLabelled) add(Alive(labelled), QAccessible::Labelled);
    return found;
  }

  // Decorative pictures are left out of the tree; a status bar's notifications come last.
  int childCount() const override { return static_cast<int>(Children().size() + Announcements().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index >= children.size()) return Announcements().value(index - children.size());
    return index >= 0 ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (!child->object()) {
      const auto index = Announcements().indexOf(const_cast<QAccessibleInterface*>(child));
      return index < 0 ? -1 : static_cast<int>(Children().size() + index);
    }
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (!widget()->isEnabled()) return names;
    const QAccessible::Role r = role();
    if (r == QAccessible::PushButton || (r == QAccessible::Graphic && Clickable())) names.prepend(pressAction());
    if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) names.prepend(toggleAction());
    return names;
  }

  void doAction(const QString& name) override {
    if (name != pressAction() && name != toggleAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    AfterTheCall(widget(), [object = widget()] {
      if (auto* button = dynamic_cast<Button*>(OwnWindowOf(object))) {
        button->Click();
      } else if (auto* still = dynamic_cast<Static*>(OwnWindowOf(object))) {
        still->Click();
      }
    });
  }

 private:
  Window* Own() const { return OwnWindowOf(object()); }
  QList<QAccessibleInterface*> Announcements() const {
    const Window* window = Own();
    return window ? AnnouncementsOf(*window) : QList<QAccessibleInterface*>();
  }

  bool Clickable() const {
    const Window* window = Own();
    return dynamic_cast<const Button*>(window) || (window && (window->GetStyle() & CS_NOTIFY));
  }

  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // A context menu open over the window is read inside it (see MenuAccessible.h).
      if (w && (!w->isWindow() || IsShownContextMenu(w)) && !IsOffTheBus(w)) children.append(w);
    }
    return children;
  }
};

Window* g_making = nullptr;  // the window whose widget is being made

// The window of `object`, also while its widget is being made: then it is the one widget made
// that is no child of another widget of the same window.
const Window* WindowBeingMade(const QObject* object) {
  if (const Window* window = OwnWindowOf(object)) return window;
  if (!g_making) return nullptr;
  if (const Window* registered = RegisteredWindow(object)) return registered == g_making ? registered : nullptr;
  const QObject* parent = object->parent();
  return parent && RegisteredWindow(parent) == g_making ? nullptr : g_making;
}

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (QAccessibleInterface* menu = object ? MakeMenuInterface(object) : nullptr) return menu;
  if (!object || !object->isWidgetType() || qobject_cast<QAbstractItemView*>(object)) return nullptr;
  const Window* window = WindowBeingMade(object);
  if (!window || !IsOurs(*window)) return nullptr;
  return new WindowAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void InstallWindowInterfaces() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&MakeInterface);
}

AccessibleMaking::AccessibleMaking(Window* window) : previous_(std::exchange(g_making, window)) {}
AccessibleMaking::~AccessibleMaking() { g_making = previous_; }

}  // namespace fw::detail
